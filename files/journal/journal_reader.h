#pragma once

#include <QByteArrayView>

#include "data/record_sink.h"
#include "files/journal/journal_format.h"

struct SAMPLE_DATA_TYPE;

// Receives a journal's blocks in order as the reader checks them.
class JournalVisitor {
 public:
  virtual ~JournalVisitor() = default;
  virtual void header(const journal::Header &header) = 0;
  virtual void record(int ch, RecordKind kind, const SAMPLE_DATA_TYPE &record) = 0;
  virtual void event(int list, int value) = 0;
};

// What reading a journal found.
struct JournalRead {
  enum Status {
    NotJournal,  // no magic: some other file, or shorter than the file header
    NewerVersion,
    Read,
  };
  Status status = NotJournal;
  bool hasHeader = false;
  journal::Header header;
  int records[2] = {0, 0};  // per channel, fillers included
  int samples = 0;          // rows: the longest channel
  TDateTime lastTime[2] = {0, 0};
  bool finished = false;  // the closing block was read
  bool cut = false;       // bytes after the last good block were dropped
  qint64 goodBytes = 0;   // up to the end of the last good block
  qint64 totalBytes = 0;

  bool holdsRecords() const { return status == Read && samples > 0; }
};

namespace journal {

// Checks the blocks one after the other and hands each good one to the visitor (which may be
// null). Reading stops at the first block that is cut short, fails its CRC or makes no sense
// (a record before the header, a channel out of range, a full channel, anything after the
// closing block); everything before it counts.
JournalRead readJournal(QByteArrayView bytes, JournalVisitor *visitor);

}  // namespace journal
