/*
 * Drives file_flow::Save from the dialog to the file on disk, with a scripted operator in place of
 * the user. Each test queues file names and yes/no answers, calls Save, then compares the returned
 * outcome, the store's saved flag, the shared save state and the bytes written. The operator's
 * event hook runs code in the middle of a write, which is how a nested save and a record changing
 * under the writer are produced. The saved flag may turn true only after a complete save, so the
 * failing and cancelled paths check that it stays false.
 */
#include "control/csv_save.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/recording_access.h"
#include "tests/control/file_operator.h"
#include "tests/control/save_in_folder.h"
#include "tests/files/csv/csv_fixtures.h"

using namespace csv_fixtures;

namespace {

// A file that cannot be opened gives an empty array, so a comparison with expected text fails
// instead of stopping the test.
QByteArray contents(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function returning void, and its failure leaves this helper but not the test
// that called it.
void writeText(const QString &path, const QByteArray &text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

const QString Overwrite = QStringLiteral("Do you want to overwrite the existing file?");

// The record is new: not saved yet.
class SaveTest : public SaveInFolder {
 protected:
  void SetUp() override {
    SaveInFolder::SetUp();
    // Cleared after the base class has set up the record: with the flag true, Save would return
    // before opening its dialog.
    store.saved = false;
  }
};

}  // namespace

TEST_F(SaveTest, WritesTheChosenFileAndMarksTheStoreSaved) {
  op.saveFileNames = {path("record.csv")};
  const SaveOutcome result = file_flow::Save(store, settings, op, state);
  EXPECT_TRUE(result.saved);
  EXPECT_EQ(result.fileName, QStringLiteral("record.csv"));
  EXPECT_TRUE(store.saved);
  EXPECT_EQ(state.saveFileName, QStringLiteral("record.csv"));
  EXPECT_EQ(op.saveFolders, QStringList{folder.path()});
  EXPECT_EQ(contents(path("record.csv")), OneChannelFile);
  EXPECT_EQ(op.processed, 1);  // after row 0 of three
  EXPECT_TRUE(op.errors.isEmpty());
}

TEST_F(SaveTest, NothingToSaveShowsNothing) {
  store.saved = true;
  EXPECT_FALSE(file_flow::Save(store, settings, op, state).saved);
  store.saved = false;
  // The second reason for having nothing to save: the flag says unsaved, but the record has no
  // rows.
  RecordingAccess::setLength(store, 0);
  const SaveOutcome empty = file_flow::Save(store, settings, op, state);
  EXPECT_FALSE(empty.saved);
  EXPECT_TRUE(empty.ok()) << "nothing to save is no failure";
  EXPECT_TRUE(op.saveFolders.isEmpty());
}

TEST_F(SaveTest, SaveDuringASaveDoesNothing) {
  int nested = 0;
  op.saveFileNames = {path("first.csv"), path("second.csv")};
  // The hook runs while the outer Save is still writing. The inner call must come back at once,
  // leaving second.csv in the queue and counting nothing in nested.
  op.onEvents = [&] { nested += file_flow::Save(store, settings, op, state).saved ? 1 : 0; };
  EXPECT_TRUE(file_flow::Save(store, settings, op, state).saved);
  EXPECT_EQ(nested, 0);
  EXPECT_EQ(op.saveDialogs, 1);  // no second dialog
  EXPECT_FALSE(state.saving);
}

TEST_F(SaveTest, CancelLeavesTheStoreUnsaved) {
  // No file name is queued, which acts as a cancelled dialog.
  const SaveOutcome cancelled = file_flow::Save(store, settings, op, state);
  EXPECT_FALSE(cancelled.saved);
  EXPECT_TRUE(cancelled.ok()) << "a cancel is no failure";
  EXPECT_FALSE(store.saved);
  EXPECT_EQ(op.saveFolders.size(), 1);
}

TEST_F(SaveTest, DecliningTheOverwriteBringsTheDialogBack) {
  writeText(path("old.csv"), "keep me");
  // The declined question reopens the dialog, and the empty second name then cancels it and ends
  // the loop.
  op.saveFileNames = {path("old.csv"), QString()};
  op.yesNoAnswers = {false};
  EXPECT_FALSE(file_flow::Save(store, settings, op, state).saved);
  EXPECT_EQ(op.questions, QStringList{Overwrite});
  EXPECT_EQ(op.beeps, 1);
  EXPECT_EQ(op.saveFolders.size(), 2);
  EXPECT_EQ(contents(path("old.csv")), "keep me");
  EXPECT_FALSE(store.saved);
}

TEST_F(SaveTest, AgreeingToOverwriteReplacesTheFile) {
  // Far longer than the three-row record, so old bytes left behind the new ones would show in the
  // comparison below.
  writeText(path("old.csv"), QByteArray(100000, 'x'));
  op.saveFileNames = {path("old.csv"), path("new.csv")};
  op.yesNoAnswers = {false};  // No first, then a file that does not exist yet
  EXPECT_TRUE(file_flow::Save(store, settings, op, state).saved);
  EXPECT_EQ(state.saveFileName, QStringLiteral("new.csv"));

  store.saved = false;
  op.saveFileNames = {path("old.csv")};
  op.yesNoAnswers = {true};
  EXPECT_TRUE(file_flow::Save(store, settings, op, state).saved);
  EXPECT_EQ(contents(path("old.csv")), OneChannelFile);
}

// A failed save returns its message and leaves showing it to the caller.
TEST_F(SaveTest, FileThatCannotBeCreated) {
  op.saveFileNames = {path("missing/record.csv")};
  const SaveOutcome result = file_flow::Save(store, settings, op, state);
  EXPECT_FALSE(result.saved);
  EXPECT_EQ(result.message, QStringLiteral("Unable to create file."));
  EXPECT_TRUE(op.errors.isEmpty());
  EXPECT_EQ(op.beeps, 0);
  EXPECT_FALSE(store.saved);
  EXPECT_FALSE(QFile::exists(path("missing/record.csv")));
}

// Saving onto a pipe or a device would put a regular file in its place: refused, and said so.
TEST_F(SaveTest, PipeOrDeviceIsRefused) {
  const QString fifo = path("fifo.csv");
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  for (const QString &target : {fifo, QStringLiteral("/dev/null")}) {
    op.saveFileNames = {target};
    // The yes is there so that a refusal cannot come from a declined overwrite question.
    op.yesNoAnswers = {true};
    const SaveOutcome result = file_flow::Save(store, settings, op, state);
    EXPECT_FALSE(result.saved) << target.toStdString();
    EXPECT_EQ(result.message, "Unable to create file. " + target + " is not a regular file.");
    // Had the save replaced the pipe or the device, a regular file would now stand at that path.
    EXPECT_FALSE(QFileInfo(target).isFile()) << target.toStdString();
    EXPECT_FALSE(store.saved);
  }
}

// The file is read back after the write: one that does not hold the record is no save, and Saved
// stays false (an upload then keeps the sensor's log).
TEST_F(SaveTest, FileThatDoesNotReadBackAsTheRecordIsNoSave) {
  op.saveFileNames = {path("record.csv")};
  op.onEvents = [this] {
    RecordingAccess::record(store, 0, 0).oxhb = 0.25f;
  };  // a row already written changes
  // The hook runs after row 0 was written, so the file keeps the old value while the store holds
  // 0.25, and the comparison after the write finds the difference.
  const SaveOutcome result = file_flow::Save(store, settings, op, state);
  EXPECT_FALSE(result.saved);
  EXPECT_FALSE(store.saved);
  EXPECT_TRUE(result.message.startsWith("The file was written but does not read back as the data: "))
      << result.message.toStdString();
}
