#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "data/date_time.h"
#include "data/mark.h"
#include "data/record_sink.h"
#include "data/sample.h"
#include "data/sample_array.h"

inline constexpr int OperatorEvents = 0;  // eventList(0); eventList(1 + ch) are the sensor's
// Marks a list holds before it grows: a measurement with fewer marks never allocates for them.
inline constexpr int EventListReserved = 1000;

// Everything measured in one measurement or upload, or read from a file, for up to two channels.
// The records, their counts, length_ and the event lists change only through the methods
// below, so length_ is always the longest channel's count. The arrays are reserved once for
// the full capacity, so appending never allocates.
class Recording {
 public:
  Recording();

  const Sample *samples(int ch) const { return records_[ch].get(); }
  int count(int ch) const { return counts_[ch]; }
  int length() const { return length_; }
  // The channel reached MaxSamples in a measurement or upload.
  bool memoryFull(int ch) const { return memoryFull_[ch]; }
  // OperatorEvents or 1 + ch: sample indices, -1 after the last one.
  const int *eventList(int list) const { return eventLists_[list].data(); }

  Sample current[2];
  DateTime startTime[2] = {0, 0};
  DateTime lastTime[2] = {0, 0};
  QString targetId[2];
  QString dataId[2];
  QString dataSerial[2];
  bool packetLost[2] = {false, false};
  bool commLost[2] = {false, false};
  bool firstPacket[2] = {false, false};

  int channelCount = 0;
  // The records are a sensor check's samples: set when a check starts, kept after it ends so that
  // the chart and the panels still show them as such.
  bool checkMode = false;
  // Records announced by the storage log header: an unsigned 32-bit count on the wire.
  qint64 storageCount = 0;
  bool saved = true;

  // The file the record was opened from or last saved to; empty for a new record.
  QString recordFile;
  // The filler of a lost sample: "no data", its values not valid.
  static constexpr Sample BlankData = [] {
    Sample blank;
    blank.status = StatusError | StatusNoData;
    return blank;
  }();

  // Told after every record and event the methods below store; none when null.
  RecordSink *sink = nullptr;
  // Told after `sink`: the live feed to other programs, which comes and goes on its own.
  RecordSink *liveSink = nullptr;

  void resetForRealTime();
  void resetForUpload();
  void resetForStartUp();
  // No records and no events, ready for a file to be read in.
  void clearForLoad();

  // Stores current[ch] as the channel's next record; nothing when the channel is full.
  void append(int ch);
  // Stores a copy of the channel's last record in the next slot (one lost sample).
  void fillRepeat(int ch);
  // Stores a filler in the next slot: BlankData carrying the last received sequence number and
  // the time and battery of current[ch]. Only while the count is below MaxSamples - 1.
  bool fillBlank(int ch);
  // A record of channel ch restored as it was stored (a filler or a repeat from a journal), in the
  // channel's next slot; nothing when the channel is full. Received samples go through append.
  void restoreRecord(int ch, const Sample &record);
  // One row read from a file at index length(): the records of the first `channels` channels are
  // stored as they are; a channel counts the row only when `present`, so a missing block leaves a
  // filler that a later row of the channel may count. Nothing when the record is full.
  void appendRow(const Sample (&records)[2], const bool (&present)[2], int channels);

  // Event button: marks the index the next sample of the longest channel will get, with the details
  // given (a preset's label).
  void addOperatorEvent(const MarkDetails &details = {});
  // Event marked on the sensor of channel ch at sample index `value`.
  void addDeviceEvent(int ch, int value);
  // Adds `value` to the list in its place by row; nothing when it is listed already.
  void addEvent(int list, int value);

  // Every mark of the three event lists, sorted by row (at one row the operator's before the
  // sensors'), with its details; unnamed marks carry their default label by their place here.
  std::vector<Mark> marks() const;
  // Gives the mark of `list` at `row` these details (a sensor's mark keeps its channel); false when
  // there is no such mark.
  bool describeMark(int list, int row, const MarkDetails &details);
  // Every unnamed mark takes its default label as its own, so that later edits do not renumber it:
  // a record read from a file has the labels the file gave.
  void nameUnnamedMarks();
  // The operator's edits of a record: a mark at a row of the record where the operator has none,
  // moved to such a row, or deleted. False when the rows do not allow it.
  bool addOperatorMark(int row, const MarkDetails &details);
  bool moveOperatorMark(int row, int toRow);
  bool deleteOperatorMark(int row);

 private:
  // Tests build records and states directly (tests/support/recording_access.h).
  friend struct RecordingAccess;

  // What both the real-time and the upload reset clear.
  void clearRecords();
  void clearEvents();
  // One more record in channel ch: its count and the length.
  void counted(int ch);
  void tellRecord(int ch, RecordKind kind, const Sample &record);
  void tellEvent(int list, int value);
  bool listed(int list, int row) const;
  void dropEvent(int list, int row);
  // The details given to the mark of `list` at `row`, or null.
  const MarkDetails *detailsOf(int list, int row) const;

  SampleArray records_[2];
  int counts_[2] = {0, 0};
  int length_ = 0;
  bool memoryFull_[2] = {false, false};
  // Each list holds its rows in increasing order, then -1 in every entry after the last mark, and has at
  // least EventListReserved + 1 entries.
  std::vector<int> eventLists_[3];
  // The details given to marks, few beside the lists: a mark without an entry has the defaults.
  std::map<std::pair<int, int>, MarkDetails> markNotes;  // by list and row
};
