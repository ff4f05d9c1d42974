#pragma once

#include <QString>
#include <cstdint>

#include "data/date_time.h"
#include "data/sample.h"
#include "data/sample_array.h"

inline constexpr int EventListSlots = 1001;
inline constexpr int EventListUsed = 1000;  // only these entries of a list are ever used
inline constexpr int OperatorEvents = 0;    // EventList[0]; EventList[1 + ch] are the sensor's

// Everything measured in one measurement or upload, for up to two channels. The arrays are
// reserved once for the full capacity, so appending never allocates.
struct SampleStore {
  SampleStore();

  SampleArray Samples[2];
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
  // The Start/End button is in its "End" state: a real-time measurement or sensor check runs.
  bool Measuring = false;

  int EventList[3][EventListSlots];
  SAMPLE_DATA_TYPE BlankData;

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
};
