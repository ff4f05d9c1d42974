// The question at start about a recording whose journal was left in the data folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <functional>
#include <memory>

#include "files/csv/csv_writer.h"
#include "files/journal/journal_lock.h"
#include "support/main_window_fixture.h"
#include "support/named_widget.h"
#include "support/synthetic_record.h"
#include "tests/files/journal/journal_fixtures.h"

namespace {

// Puts a good journal into the data folder before each test but makes no window. The test calls
// start itself, because the program looks for journals as it starts and the file and the answers
// must be ready by then.
class JournalRecovery : public MainWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(workDir.filePath("Data")));
    ASSERT_TRUE(journal_fixtures::write(journalPath, false));
    // About an hour after the recording in the journal began.
    clock.set(encodeDateTime(2026, 12, 15, 11, 0, 0));
    context.iniFileName = workDir.filePath("kelvra.ini");
  }
  // Starts the program with these answers to its questions.
  void start(std::deque<bool> answers) {
    // Queued before the window is made, since the questions come while this function runs and
    // nothing can be answered in between.
    op.yesNoAnswers = std::move(answers);
    makeWindow(true);
    window->show();
    QCoreApplication::processEvents();
  }

  // The name carries the start time and the first sensor's serial. The serial is read from here
  // when the journal's header is damaged.
  QString journalPath = workDir.filePath("Data/20261215-095958_230415-101.kjournal");
};

// The question about the undamaged journal, compared word for word. A damaged record adds lines
// after it.
const QString Question =
    "An unsaved recording from 2026/12/15 09:59:58 (6 samples, 2 channels) was found. Recover it?";

}  // namespace

TEST_F(JournalRecovery, YesLoadsTheRecordUnsavedAndSavingItRemovesTheJournal) {
  start({true});
  ASSERT_EQ(op.questions, QStringList{Question});
  // A reference to the program's own store, so the later check of saved sees the change made by
  // Save.
  const Recording &store = program->store();
  EXPECT_EQ(store.length(), journal_fixtures::RecordsPerChannel);
  EXPECT_EQ(store.channelCount, 2);
  EXPECT_FALSE(store.saved);
  EXPECT_TRUE(widget<QAction>(*window, "saveAction").isEnabled());
  EXPECT_TRUE(widget<QLabel>(*window, "channel2Info").text().startsWith("(2)S/N:230415-102"));
  // Recovering alone does not remove the journal. It stays on disk until the record is saved or
  // discarded.
  EXPECT_TRUE(QFile::exists(journalPath));

  op.saveFileNames.push_back(workDir.filePath("Data/recovered.csv"));
  widget<QAction>(*window, "saveAction").trigger();
  EXPECT_TRUE(store.saved);
  EXPECT_TRUE(QFile::exists(workDir.filePath("Data/recovered.csv")));
  EXPECT_FALSE(QFile::exists(journalPath));
}

TEST_F(JournalRecovery, YesThenExitWithoutSavingAsksAndRemovesTheJournal) {
  start({true});
  // The question at exit has more than two answers and so has its own queue, apart from the yes
  // and no answers.
  op.unsavedDataAnswers = {UnsavedDataChoice::Discard};
  EXPECT_TRUE(window->close());
  EXPECT_EQ(op.questions.last(), "The data is not saved. Do you want to save it before exiting?");
  EXPECT_FALSE(QFile::exists(journalPath));
  EXPECT_EQ(op.notices, QStringList()) << "no sensor was connected";
}

// Another file opened in its place discards the recovered record, and its journal goes with it.
TEST_F(JournalRecovery, YesThenOpeningAnotherFileRemovesTheJournal) {
  start({true});
  Recording other;
  AcquisitionSettings settings;
  synthetic::fillChannel(other, settings, 0, 20, [](double t) { return 60 + t; });
  const QString csv = workDir.filePath("Data/other.csv");
  ASSERT_TRUE(csv::writeMeasurementCsvFile(csv, other, settings).ok());
  // The answer given to start is used up, so the question about discarding needs its own.
  op.yesNoAnswers = {true};
  window->openMeasurementFile(csv);
  EXPECT_EQ(op.questions.last(), "Do you want to discard unsaved data?");
  // 20 rows are the other file's; the recovered record has 6.
  EXPECT_EQ(program->store().length(), 20);
  EXPECT_FALSE(QFile::exists(journalPath));
}

TEST_F(JournalRecovery, NoAsksWhetherToDeleteOrKeepTheJournal) {
  // Keeping must come before deleting. The journal is written only once, in SetUp, so the second
  // pass needs the one the first pass left.
  for (const bool remove : {false, true}) {
    op.questions.clear();
    // The first answer declines the recovery and the second answers whether to delete.
    start({false, remove});
    ASSERT_EQ(op.questions.size(), 2);
    EXPECT_EQ(op.questions[1], "Delete the unsaved recording? No keeps it in the data folder for later.");
    EXPECT_EQ(program->store().length(), 0);
    EXPECT_FALSE(widget<QAction>(*window, "saveAction").isEnabled());
    EXPECT_EQ(QFile::exists(journalPath), !remove);
    // Called by hand to end this pass's window before the next start. The framework calls it once
    // more after the test, so it has to bear being run twice.
    TearDown();
  }
}

TEST_F(JournalRecovery, ADamagedJournalSaysHowMuchCanBeRecovered) {
  // Read before the file is opened for writing, which empties it.
  QByteArray bytes = journal_fixtures::bytesOf(journalPath);
  // Keeps three whole records and 10 bytes of the fourth. The channels take turns, so the three
  // are two of the first channel and one of the second, and the question names the longer
  // channel's 2.
  const qint64 cut = journal_fixtures::firstRecordOffset() + 3 * journal_fixtures::RecordBlockSize + 10;
  QFile file(journalPath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes.first(cut));
  file.close();
  start({true});
  ASSERT_EQ(op.questions.size(), 1);
  EXPECT_EQ(op.questions[0],
            "An unsaved recording from 2026/12/15 09:59:58 (2 samples, 2 channels) was found. Recover it?\n"
            "Its journal is damaged after these 2 samples; the rest cannot be recovered.");
  EXPECT_EQ(program->store().count(0), 2);
  EXPECT_EQ(program->store().count(1), 1);
}

// What the start asks follows what the journal holds: damage is named with what it cost and what
// was assumed, a journal that provably holds nothing goes without a word, one without a readable
// record goes only when the operator says so, one of a newer version is named, and one another
// program holds is left alone.
TEST_F(JournalRecovery, WhatIsAskedFollowsWhatTheJournalHolds) {
  using namespace journal_fixtures;
  const QByteArray good = bytesOf(journalPath);
  // Returns a copy of the good journal with a single bit changed in the byte at this offset, so
  // each case has just one damaged place.
  const auto flipped = [&](qint64 at) {
    QByteArray bytes = good;
    bytes[at] = char(bytes[at] ^ 0x20);
    return bytes;
  };
  QByteArray newer = good;
  // Byte 4 holds the format version.
  newer[4] = journal::Version + 1;
  // The messages show the path with the platform's own separators.
  const QString name = QDir::toNativeSeparators(journalPath);
  const QString unreadable = "The recording journal " + name +
                             " is damaged and no record can be read from it. Delete it? No keeps it in the "
                             "data folder.";
  struct Case {
    const char *name;
    QByteArray bytes;
    // The journal is held by a lock while the program starts.
    bool locked;
    std::deque<bool> answers;
    QStringList questions;
    QStringList notices;
    // Whether the journal is still in the folder after the start. A recovered one is, as it has
    // not been saved yet.
    bool kept;
    // Rows in the store after the start, 0 when nothing was loaded. A lost record still counts,
    // since a blank row takes its place.
    int rows;
  } cases[] = {
      {"a damaged record",
       flipped(firstRecordOffset() + 2 * RecordBlockSize + 20),
       false,
       {true},
       {Question + "\nDamaged parts of its journal (" + QString::number(RecordBlockSize) +
        " bytes) were skipped. The 1 records lost in them are recovered as blank rows."},
       {},
       true,
       RecordsPerChannel},
      {"a damaged header",
       flipped(journal::FileHeaderSize + 4),
       false,
       {true},
       {"An unsaved recording from 2026/12/15 10:00:00 (6 samples, 2 channels) was found. Recover it?\n"
        "Damaged parts of its journal (" +
        QString::number(firstRecordOffset() - journal::FileHeaderSize) +
        " bytes) were skipped.\n"
        "The journal's header is damaged, so these settings are assumed: rate 20 samples/s (found from the "
        "records' times), ranges ±2 G and ±125 deg/s, fat thickness 3.0 mm, the first sensor's serial from "
        "the file's name."},
       {},
       true,
       RecordsPerChannel},
      {"nothing readable, kept",
       good.first(journal::FileHeaderSize) + QByteArray(200, 'x'),
       false,
       {false},
       {unreadable},
       {},
       true,
       0},
      {"nothing readable, deleted",
       good.first(journal::FileHeaderSize) + QByteArray(200, 'x'),
       false,
       {true},
       {unreadable},
       {},
       false,
       0},
      {"magic and version alone", good.first(journal::FileHeaderSize), false, {}, {}, {}, false, 0},
      {"newer version",
       newer,
       false,
       {},
       {},
       {"The recording journal " + name +
        " was written by a newer version of the program and cannot be recovered by this one. It stays in "
        "the data folder."},
       true,
       0},
      {"locked by another program", good, true, {}, {}, {}, true, 0},
  };
  for (const Case &c : cases) {
    // Written anew for each case, as the one before may have deleted or damaged it.
    ASSERT_TRUE(put(journalPath, c.bytes)) << c.name;
    // Declared outside the condition so that the lock is still held while the program starts.
    JournalLock other;
    if (c.locked) other = JournalLock::take(journalPath);
    // The operator outlives the window, so its lists would otherwise still hold the previous
    // case's texts.
    op.questions.clear();
    op.notices.clear();
    start(c.answers);
    EXPECT_EQ(op.questions, c.questions) << c.name;
    EXPECT_EQ(op.notices, c.notices) << c.name;
    EXPECT_EQ(QFile::exists(journalPath), c.kept) << c.name;
    EXPECT_EQ(program->store().length(), c.rows) << c.name;
    if (c.rows > 0) {
      // This holds for the damaged header too, where 230415-101 comes from the file name.
      EXPECT_EQ(program->store().dataSerial[0], "Rk730-230415-101") << c.name;
    }
    TearDown();
  }
}
