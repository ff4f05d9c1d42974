/*
 * Runs file_flow::OpenMeasurement against a scripted operator: a test writes CSV text to a
 * temporary folder, queues its path in op.openFileNames, calls open() and compares the outcome
 * with the store, the view and what the operator recorded. A cancelled or failed open must leave
 * record and view alone. The channel label text is checked apart from this, on a record built in
 * memory.
 */
#include "control/open_measurement.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "data/info_label.h"
#include "tests/control/file_operator.h"
#include "tests/files/csv/csv_fixtures.h"
#include "tests/support/recording_access.h"

using namespace csv_fixtures;

namespace {

class OpenTest : public ::testing::Test {
 protected:
  // The local QFile closes on return, so the bytes are on disk before open() reads them. EXPECT is
  // used because a fatal ASSERT cannot stand in a function that returns a value.
  QString file(const char *name, const QByteArray &text) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
    return path;
  }
  OpenOutcome open() { return file_flow::OpenMeasurement(op, store, settings, view); }

  QTemporaryDir folder;
  Recording store;
  AcquisitionSettings settings;
  ViewState view;
  FileOperator op;
};

}  // namespace

// With no file name queued, the file dialog counts as cancelled. Channel 1 and length 9 are set so
// that a reset would show, and the busy cursor must not be touched.
TEST_F(OpenTest, CancelChangesNothing) {
  view.selectedChannel = 1;
  RecordingAccess::setLength(store, 9);
  EXPECT_FALSE(open().chosen);
  EXPECT_EQ(view.selectedChannel, 1);
  EXPECT_EQ(store.length(), 9);
  EXPECT_EQ(op.busyChanges, 0);
}

TEST_F(OpenTest, ReadsTheFileUnderTheBusyCursor) {
  op.openFileNames = {file("a.csv", OneChannelFile)};
  view.selectedChannel = 1;
  store.checkMode = true;
  view.cursorIndex = 5;
  store.saved = false;
  const OpenOutcome outcome = open();
  EXPECT_TRUE(outcome.chosen);
  EXPECT_TRUE(outcome.ok());
  EXPECT_EQ(store.length(), 3);
  EXPECT_EQ(view.selectedChannel, 0);
  EXPECT_FALSE(store.checkMode);
  EXPECT_EQ(view.cursorIndex, -1);
  EXPECT_FALSE(store.saved);  // an open neither saves nor marks unsaved
  EXPECT_EQ(op.busyChanges, 2);
  EXPECT_FALSE(op.busy);
  EXPECT_GE(op.processed, 1);
  EXPECT_TRUE(op.errors.isEmpty());
}

// An eight-hour file takes the best part of a second: the open tells its progress while the rows
// come in, so that the window can show it and go on with its events, and ends the indication.
TEST_F(OpenTest, ALongFileTellsItsProgressWhileItsRowsAreRead) {
  QByteArray text = OneChannelFile;
  const QByteArray row = QByteArray("00:00:01,1") + block(BlockB) + "\r\n";
  // Together with the three rows already in OneChannelFile this makes 20003.
  for (int i = 0; i < 20000; ++i) text += row;
  const QString path = file("long.csv", text);
  op.openFileNames = {path};
  op.watched = &store;
  ASSERT_TRUE(open().ok());
  ASSERT_EQ(store.length(), 20003);

  ASSERT_GE(op.progress.size(), 5u);
  const auto &last = op.progress.back();
  EXPECT_EQ(last.done, last.total);  // the end of the indication
  qint64 done = 0;
  int rows = 0;
  // Skips the last report, which closes the indication with done equal to total. The others count
  // bytes of the file, and since rows starts at 0 even the first must come after a row was read.
  for (size_t i = 0; i + 1 < op.progress.size(); ++i) {
    const auto &report = op.progress[i];
    EXPECT_EQ(report.task, QStringLiteral("Reading long.csv…"));
    EXPECT_EQ(report.total, text.size());
    EXPECT_GE(report.done, done);
    EXPECT_LT(report.done, report.total);
    EXPECT_GT(report.rowsRead, rows);  // each report comes with more rows read
    EXPECT_LT(report.rowsRead, 20003);
    done = report.done;
    rows = report.rowsRead;
  }
}

// The open returns a failed read's message and leaves showing it to the window.
TEST_F(OpenTest, FormatErrorIsReturnedAndChangesNothing) {
  makeOneChannel(store, settings);
  view.selectedChannel = 1;
  view.cursorIndex = 2;
  store.saved = false;
  const QByteArray before = writeToBytes(store, settings);
  op.openFileNames = {file("bad.csv", "S/N,Rk730-1,RATE,50,TH,3.0\r\nnonsense\r\n")};
  op.yesNoAnswers = {true};  // discard the unsaved record: the failed header must still keep it
  const OpenOutcome outcome = open();
  EXPECT_EQ(outcome.error, CsvReadError::Format);
  EXPECT_EQ(outcome.message, QStringLiteral("Data format error."));
  EXPECT_TRUE(op.errors.isEmpty());
  EXPECT_EQ(op.beeps, 1);  // the discard question
  EXPECT_FALSE(op.busy);
  // Compares store and settings in one step, as CSV bytes. The view is not part of those bytes, so
  // it is checked separately below.
  EXPECT_EQ(writeToBytes(store, settings), before);
  EXPECT_EQ(store.channelCount, 1);
  EXPECT_EQ(store.dataId[0], QStringLiteral("0042"));
  EXPECT_EQ(view.selectedChannel, 1);
  EXPECT_EQ(view.cursorIndex, 2);
  EXPECT_FALSE(store.saved);
}

// Rows that end before the end of the file are kept, and the operator is told where and how many.
TEST_F(OpenTest, RowsThatEndEarlyAreKeptWithANotice) {
  QByteArray text = OneChannelFile;
  op.openFileNames = {file("part.csv", text.insert(text.indexOf("00:00:02"), "00:00:02,2,,\r\n"))};
  const OpenOutcome outcome = open();
  EXPECT_TRUE(outcome.ok());
  EXPECT_EQ(store.length(), 2);
  EXPECT_EQ(op.notices, QStringList{"Only part of " + folder.filePath("part.csv") +
                                    " was read: its rows end at line 8 (4 fields where a row has 15) before "
                                    "the end of the file. 2 rows were read."});
  EXPECT_TRUE(op.errors.isEmpty());
}

TEST_F(OpenTest, FileThatCannotBeOpenedChangesNothing) {
  op.openFileNames = {folder.filePath(QStringLiteral("gone.csv"))};
  const OpenOutcome outcome = open();
  EXPECT_EQ(outcome.error, CsvReadError::CannotOpen);
  EXPECT_FALSE(outcome.ok());
  EXPECT_FALSE(outcome.replaced);
  EXPECT_TRUE(op.errors.isEmpty());
  EXPECT_FALSE(op.busy);
}

TEST(infoLabels, TextOfEachChannel) {
  Recording store;
  AcquisitionSettings settings;
  makeOneChannel(store, settings);
  store.dataId[1] = QStringLiteral("0043");
  store.startTime[1] = encodeDateTime(2027, 1, 2, 3, 4, 5);
  settings.fatThick[1] = 11.0;
  EXPECT_EQ(infoLabelText(0, store, settings, QLocale::c()),
            QStringLiteral("(1)S/N:0042 @2026/12/15 09:30:00 · 1000 ms · 3.0 mm"));
  // Channel index 1 is shown as (2). The German locale changes the decimal separator to give 11,0
  // but leaves the date's form alone.
  EXPECT_EQ(infoLabelText(1, store, settings, QLocale(QLocale::German)),
            QStringLiteral("(2)S/N:0043 @2027/01/02 03:04:05 · 1000 ms · 11,0 mm"));
}

TEST_F(OpenTest, ASidecarThatDoesNotMatchTheMarksIsToldAndTheMatchingLabelsKept) {
  op.openFileNames = {file("a.csv", OneChannelFile)};
  // The open is given no path to the sidecar; it goes by the CSV's base name. Onset 0.000 fits the
  // first mark, which becomes "start". Onset 7.000 lies beyond the three rows, so "nowhere" is not
  // used and the second mark stays "Mark 2".
  file("a.events.tsv",
       "onset\tduration\ttrial_type\tchannel\tsource\n"
       "0.000\t0.000\tstart\t0\toperator\n"
       "7.000\t0.000\tnowhere\t0\toperator\n");
  ASSERT_TRUE(open().ok());
  ASSERT_EQ(op.notices.size(), 1);
  EXPECT_TRUE(op.notices[0].contains(QStringLiteral("does not match the record's marks")))
      << op.notices[0].toStdString();
  const std::vector<Mark> marks = store.marks();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].details.label, QStringLiteral("start"));
  EXPECT_EQ(marks[1].details.label, QStringLiteral("Mark 2"));
}
