#pragma once

#include <QString>
#include <cstddef>
#include <memory>

#include "data/record_sink.h"
#include "files/journal/journal_format.h"

struct MarkDetails;
struct Sample;

// Writes a journal file. Blocks go into a buffer allocated once and reach the file when it fills
// or at sync(), so storing a record costs a few stores and a CRC, never an allocation. Once a
// write fails the writer stops, keeps the first error and ignores every later call.
class JournalWriter {
 public:
  static constexpr size_t BufferSize = 64 * 1024;
  // Recordings that may start within one second under one name.
  static constexpr int MaxNamesPerStem = 99;
  // The system's write: what the writer hands its buffer to (a test puts a failing one here).
  // Returns the bytes written, or -1 with errno set.
  using WriteCall = qint64 (*)(int fd, const char *data, qint64 size);

  JournalWriter();
  ~JournalWriter();
  JournalWriter(const JournalWriter &) = delete;
  JournalWriter &operator=(const JournalWriter &) = delete;

  // Creates a new journal in `folder` named `stem` with the journal's extension, or `stem`_2,
  // `stem`_3… when that name is taken (another recording started in the same second): an existing
  // file is never opened. The journal is locked (files/journal/journal_lock.h) until it is closed; its
  // magic and version, and its entry in the folder, are put on the disk before this returns.
  bool create(const QString &folder, const QString &stem);
  bool isOpen() const { return fd >= 0; }
  const QString &path() const { return filePath; }
  void setWriteCall(WriteCall call) { writeCall = call; }

  void writeHeader(const journal::Header &header);
  void writeRecord(int ch, RecordKind kind, const Sample &record);
  void writeEvent(int list, int value);
  void writeMark(int list, int row, const MarkDetails &details);
  void writeMarkMove(int list, int row, int toRow);
  // Hands the buffered blocks to the system and makes it put them on the disk.
  void sync();
  // The closing block, put on the disk. The file stays open and locked: the marks' edits made
  // after the measurement ended follow the closing block until abandon().
  void seal();
  // Closes the file as it stands (sealed or not).
  void abandon();

  bool failed() const { return !errorText.isEmpty(); }
  // What went wrong, naming the cause (a full disk, a read-only disk, no permission).
  const QString &error() const { return errorText; }
  // Blocks buffered since the last sync.
  bool pending() const { return used > 0 || unsynced; }

 private:
  // Room for a block of this payload, at the buffer's end; null after a failure.
  char *beginBlock(uint8_t type, size_t payloadSize);
  void endBlock(char *block, size_t payloadSize);
  bool writeOut();
  // Fails with the cause the system gave as errno `error`.
  void fail(int error);
  void closeFile();

  int fd = -1;
  QString filePath;
  WriteCall writeCall;
  std::unique_ptr<char[]> buffer;
  size_t used = 0;
  bool unsynced = false;
  QString errorText;
};
