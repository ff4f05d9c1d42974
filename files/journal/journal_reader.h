#pragma once

#include <QByteArrayView>

#include "data/mark.h"
#include "data/record_sink.h"
#include "files/journal/journal_format.h"

struct Sample;

// Receives a journal's blocks in order as the reader checks them.
class JournalVisitor {
 public:
  virtual ~JournalVisitor() = default;
  virtual void header(const journal::Header &header) = 0;
  virtual void record(int ch, RecordKind kind, const Sample &record) = 0;
  virtual void event(int list, int value) = 0;
  virtual void mark(int list, int row, const MarkDetails &details) = 0;
  // An operator's mark moved to `toRow`, or deleted (-1).
  virtual void markMove(int row, int toRow) = 0;
};

// What reading a journal found.
struct JournalRead {
  enum Status {
    NotJournal,  // neither the magic nor a good block: some other file, or shorter than the file header
    NewerVersion,
    Read,
  };
  Status status = NotJournal;
  bool hasHeader = false;
  journal::Header header;
  // The header block was damaged: the header was made up from the records (channels, start, and the
  // rate when their times show it); the ranges, thicknesses and serials are the defaults.
  bool headerAssumed = false;
  bool rateFromTimes = false;  // with headerAssumed: the rate was found from the records' times
  int records[2] = {0, 0};     // per channel, fillers included
  int samples = 0;             // rows: the longest channel, fillers included
  int events = 0;              // event blocks and mark blocks
  DateTime lastTime[2] = {0, 0};
  bool finished = false;  // the closing block was read
  bool cut = false;       // bytes after the last good block were dropped
  // Damaged stretches between good blocks (a damaged file header counts): how many, their bytes,
  // and the records lost in them, each given back as a blank filler.
  int damaged = 0;
  qint64 skippedBytes = 0;
  int blanksFilled = 0;
  qint64 goodBytes = 0;  // up to the end of the last good block
  qint64 totalBytes = 0;

  bool holdsRecords() const { return status == Read && samples > 0; }
  // Provably nothing to recover: every byte is a good block, and none is a record or an event.
  bool holdsNothing() const {
    return status == Read && samples == 0 && events == 0 && damaged == 0 && !cut && !headerAssumed;
  }
};

namespace journal {

// Checks the blocks one after the other and hands each good one to the visitor (which may be null).
// A block that is cut short, fails its CRC or makes no sense where it stands (a record of a channel
// out of range or of an index already read, a full channel, a second header) is skipped: reading
// goes on at the next block whose CRC passes and that fits, and the records lost in between (the
// gap in the next record's index) come back as blank fillers. A damaged header is made up from the
// records. After the closing block only operator marks and the marks' edits are read.
JournalRead readJournal(QByteArrayView bytes, JournalVisitor *visitor);

}  // namespace journal
