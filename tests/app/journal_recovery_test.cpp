// The question at start about a recording whose journal was left in the data folder.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <memory>

#include "support/main_window_fixture.h"
#include "support/named_widget.h"
#include "tests/files/journal/journal_fixtures.h"

namespace {

class JournalRecovery : public MainWindowFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(workDir.filePath("Data")));
    ASSERT_TRUE(journal_fixtures::write(journalPath, false));
    clock.set(encodeDateTime(2026, 12, 15, 11, 0, 0));
    context.iniFileName = workDir.filePath("kelvra.ini");
  }
  // Starts the program with these answers to its questions.
  void start(std::deque<bool> answers) {
    op.yesNoAnswers = std::move(answers);
    makeWindow(true);
    window->show();
    QCoreApplication::processEvents();
  }

  QString journalPath = workDir.filePath("Data/20261215-095958_230415-101.kjournal");
};

const QString Question =
    "An unsaved recording from 2026/12/15 09:59:58 (6 samples, 2 channels) was found. Recover it?";

}  // namespace

TEST_F(JournalRecovery, YesLoadsTheRecordUnsavedAndSavingItRemovesTheJournal) {
  start({true});
  ASSERT_EQ(op.questions, QStringList{Question});
  const Recording &store = program->store();
  EXPECT_EQ(store.length(), journal_fixtures::RecordsPerChannel);
  EXPECT_EQ(store.ChannelCount, 2);
  EXPECT_FALSE(store.Saved);
  EXPECT_TRUE(widget<QAction>(*window, "saveAction").isEnabled());
  EXPECT_TRUE(widget<QLabel>(*window, "channel2Info").text().startsWith("(2)S/N:230415-102"));
  EXPECT_TRUE(QFile::exists(journalPath));

  op.saveFileNames.push_back(workDir.filePath("Data/recovered.csv"));
  widget<QAction>(*window, "saveAction").trigger();
  EXPECT_TRUE(store.Saved);
  EXPECT_TRUE(QFile::exists(workDir.filePath("Data/recovered.csv")));
  EXPECT_FALSE(QFile::exists(journalPath));
}

TEST_F(JournalRecovery, YesThenExitWithoutSavingAsksAndRemovesTheJournal) {
  start({true});
  op.yesNoAnswers = {true};
  EXPECT_TRUE(window->close());
  EXPECT_EQ(op.questions.last(), "Do you want to exit without saving the data?");
  EXPECT_FALSE(QFile::exists(journalPath));
}

TEST_F(JournalRecovery, NoAsksWhetherToDeleteOrKeepTheJournal) {
  for (const bool remove : {false, true}) {
    op.questions.clear();
    start({false, remove});
    ASSERT_EQ(op.questions.size(), 2);
    EXPECT_EQ(op.questions[1], "Delete the unsaved recording? No keeps it in the data folder for later.");
    EXPECT_EQ(program->store().length(), 0);
    EXPECT_FALSE(widget<QAction>(*window, "saveAction").isEnabled());
    EXPECT_EQ(QFile::exists(journalPath), !remove);
    TearDown();
  }
}

TEST_F(JournalRecovery, ADamagedJournalSaysHowMuchCanBeRecovered) {
  QByteArray bytes = journal_fixtures::bytesOf(journalPath);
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
