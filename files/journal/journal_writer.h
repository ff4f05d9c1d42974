#pragma once

#include <QFile>
#include <QString>
#include <cstddef>
#include <memory>

#include "data/record_sink.h"
#include "files/journal/journal_format.h"

struct SAMPLE_DATA_TYPE;

// Writes a journal file. Blocks go into a buffer allocated once and reach the file when it fills
// or at sync(), so storing a record costs a few stores and a CRC, never an allocation. Once a
// write fails the writer stops, keeps the first error and ignores every later call.
class JournalWriter {
 public:
  static constexpr size_t BufferSize = 64 * 1024;

  JournalWriter();
  ~JournalWriter();
  JournalWriter(const JournalWriter &) = delete;
  JournalWriter &operator=(const JournalWriter &) = delete;

  // Creates the file (replacing one of that name) and writes its magic and version.
  bool open(const QString &path);
  bool isOpen() const { return file.isOpen(); }
  QString path() const { return file.fileName(); }

  void writeHeader(const journal::Header &header);
  void writeRecord(int ch, RecordKind kind, const SAMPLE_DATA_TYPE &record);
  void writeEvent(int list, int value);
  // Hands the buffered blocks to the system and makes it put them on the disk.
  void sync();
  // The closing block, a sync, and the file closed.
  void finish();
  // Closes the file as it stands, without the closing block.
  void abandon();

  bool failed() const { return !errorText.isEmpty(); }
  const QString &error() const { return errorText; }
  // Blocks buffered since the last sync.
  bool pending() const { return used > 0 || unsynced; }

 private:
  // Room for a block of this payload, at the buffer's end; null after a failure.
  char *beginBlock(uint8_t type, size_t payloadSize);
  void endBlock(char *block, size_t payloadSize);
  bool writeOut();
  void fail(const QString &what);

  QFile file;
  std::unique_ptr<char[]> buffer;
  size_t used = 0;
  bool unsynced = false;
  QString errorText;
};
