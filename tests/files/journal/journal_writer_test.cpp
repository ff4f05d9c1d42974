#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <memory>

#include "files/journal/journal_lock.h"
#include "files/journal/journal_reader.h"
#include "files/journal/journal_writer.h"
#include "tests/files/journal/journal_fixtures.h"

namespace {

using namespace journal_fixtures;

// Writes that fail as the system fails them.
qint64 diskFull(int, const char *, qint64) {
  errno = ENOSPC;
  return -1;
}
qint64 quotaUsedUp(int, const char *, qint64) {
  errno = EDQUOT;
  return -1;
}
qint64 ioError(int, const char *, qint64) {
  errno = EIO;
  return -1;
}

}  // namespace

// Recordings started in the same second on the same sensor get journals of their own: the name is
// never opened again once taken, each journal is locked while written, and what each holds is its
// own.
TEST(JournalWriter, WritersStartedInTheSameSecondNeverShareAFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString stem = QStringLiteral("20261215-103000_230415-101");
  std::unique_ptr<JournalWriter> writers[3];
  for (auto &writer : writers) {
    writer = std::make_unique<JournalWriter>();
    ASSERT_TRUE(writer->create(dir.path(), stem)) << writer->error().toStdString();
  }
  EXPECT_EQ(writers[0]->path(), dir.filePath(stem + ".kjournal"));
  EXPECT_EQ(writers[1]->path(), dir.filePath(stem + "_2.kjournal"));
  EXPECT_EQ(writers[2]->path(), dir.filePath(stem + "_3.kjournal"));
  for (int w = 0; w < 3; ++w) {
    writers[w]->writeHeader(header());
    for (int i = 0; i <= w; ++i) writers[w]->writeRecord(0, RecordKind::Sample, record(0, i));
    writers[w]->sync();
    EXPECT_FALSE(JournalLock::take(writers[w]->path()).held()) << "a journal being written is locked";
  }
  for (int w = 0; w < 3; ++w) {
    const QString path = writers[w]->path();
    writers[w]->seal();
    writers[w]->abandon();
    EXPECT_TRUE(JournalLock::take(path).held()) << "a closed journal is free";
    const JournalRead read = journal::readJournal(bytesOf(path), nullptr);
    EXPECT_TRUE(read.finished);
    EXPECT_EQ(read.damaged, 0);
    EXPECT_EQ(read.records[0], w + 1);
  }
}

// A file of the journal's name that is not the writer's own (a link to a device, another program's
// file) is left as it is.
TEST(JournalWriter, AnExistingFileOfTheNameIsNeverOpened) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString taken = dir.filePath("j.kjournal");
  ASSERT_TRUE(QFile::link("/dev/null", taken));
  JournalWriter writer;
  ASSERT_TRUE(writer.create(dir.path(), "j"));
  EXPECT_EQ(writer.path(), dir.filePath("j_2.kjournal"));
  EXPECT_TRUE(QFileInfo(taken).isSymLink());
}

// The operator is told what keeps the journal from the disk, not "Unknown error".
TEST(JournalWriter, AFailedWriteNamesItsCause) {
  struct Case {
    const char *name;
    JournalWriter::WriteCall write;
    const char *error;
  } cases[] = {
      {"full disk", diskFull, "the disk is full"},
      {"quota", quotaUsedUp, "the disk quota is used up"},
      {"input/output", ioError, "the disk reported an input/output error"},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const Case &c : cases) {
    JournalWriter writer;
    ASSERT_TRUE(writer.create(dir.path(), "j")) << c.name;
    writer.setWriteCall(c.write);
    writer.writeHeader(header());
    writer.writeRecord(0, RecordKind::Sample, record(0, 0));
    writer.sync();
    EXPECT_TRUE(writer.failed()) << c.name;
    EXPECT_EQ(writer.error(), c.error) << c.name;
    EXPECT_FALSE(writer.isOpen()) << c.name;
  }
  JournalWriter writer;
  EXPECT_FALSE(writer.create(dir.filePath("missing/folder"), "j"));
  EXPECT_EQ(writer.error(), QString::fromLocal8Bit(std::strerror(ENOENT)));
}
