#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "data/date_time.h"
#include "data/record_sink.h"

// One sample of one channel.
struct SAMPLE_DATA_TYPE {
  TDateTime time = 0;
  uint8_t seq = 0;
  int32_t index = 0;
  float vbat = 0;
  float acc[3] = {0, 0, 0};  // G
  float gyr[3] = {0, 0, 0};  // deg/s
  uint16_t status = 0;
  float oxhb = 0;  // mM
  float dxhb = 0;  // mM
  float tohb = 0;  // mM, always oxhb + dxhb
  float sto2 = 0;  // fraction 0..1
  // Raw detector levels of a sensor check; only meaningful when the store holds a check.
  uint16_t chk1 = 0;
  uint16_t chk2 = 0;
};

// Bits of SAMPLE_DATA_TYPE::status that the program interprets.
inline constexpr uint16_t StatusNG1 = 0x0001;
inline constexpr uint16_t StatusNG2 = 0x0002;
inline constexpr uint16_t StatusNG3 = 0x0004;
inline constexpr uint16_t StatusNG4 = 0x0008;
inline constexpr uint16_t StatusError = 0x0040;   // haemoglobin values of this sample are not valid
inline constexpr uint16_t StatusNoData = 0x0080;  // filler for a lost sample
inline constexpr uint16_t StatusEvent = 0x8000;   // event marked on the sensor

inline constexpr int MaxSamples = 576000;  // records of a channel that are ever used
inline constexpr int SampleSlots = MaxSamples + 1;
inline constexpr int EventListSlots = 1001;
inline constexpr int EventListUsed = 1000;  // only these entries of a list are ever used
inline constexpr int OperatorEvents = 0;    // EventList[0]; EventList[1 + ch] are the sensor's

// Everything measured in one measurement or upload, for up to two channels. The arrays are
// allocated once for the full capacity, so appending never allocates.
struct SampleStore {
  SampleStore();

  std::unique_ptr<SAMPLE_DATA_TYPE[]> Samples[2];
  int DataCount[2] = {0, 0};
  SAMPLE_DATA_TYPE CurData[2];
  TDateTime StartTime[2] = {0, 0};
  TDateTime LastTime[2] = {0, 0};
  QString TargetId[2];
  QString DataId[2];
  QString DataSerial[2];
  bool MemoryFull[2] = {false, false};
  bool PacketLost[2] = {false, false};
  bool CommLost[2] = {false, false};
  bool FirstPacket[2] = {false, false};

  int DataLength = 0;
  int ChannelCount = 0;
  int SelectedCh = 0;
  bool CheckMode = false;
  bool Uploading = false;
  // Records announced by the storage log header: an unsigned 32-bit count on the wire.
  qint64 StorageCount = 0;
  bool Saved = true;
  int CursorIndex = -1;
  int SecondCursorIndex = -1;  // set by a shift-click; with the cursor it bounds an interval to review
  // The Start/End button is in its "End" state: a real-time measurement or sensor check runs.
  bool Measuring = false;

  int EventList[3][EventListSlots];
  // Base name of the file the record was opened from or last saved to; empty for a new record.
  QString RecordName;
  SAMPLE_DATA_TYPE BlankData;
  // Told after every record and event the methods below store; none when null.
  RecordSink *sink = nullptr;

  // Read access for code that only looks at the record.
  const SAMPLE_DATA_TYPE *samples(int ch) const { return Samples[ch].get(); }
  int count(int ch) const { return DataCount[ch]; }
  int length() const { return DataLength; }

  void resetForRealTime();
  void resetForUpload();
  void resetForStartUp();
  void clearEvents();

  // Stores CurData[ch] as the channel's next record; nothing when the channel is full.
  void append(int ch);
  // Stores a copy of the channel's last record in the next slot (one lost sample).
  void fillRepeat(int ch);
  // Stores a filler in the next slot: BlankData carrying the last received sequence number and
  // the time and battery of CurData[ch]. Only while the count is below MaxSamples - 1.
  bool fillBlank(int ch);

  // Event button: marks the index the next sample of the longest channel will get.
  void addOperatorEvent();
  // Event marked on the sensor of channel ch at sample index `value`.
  void addDeviceEvent(int ch, int value);
  // First free of the list's 1000 entries; nothing when `value` is listed already or the list is full.
  static void addEvent(int *list, int value);

 private:
  // What both the real-time and the upload reset clear.
  void clearRecords();
  void addListedEvent(int list, int value);
};
