/*
 * Drives file_flow::exportRecord through its dialog loop: propose a name, check the chosen target,
 * ask before overwriting, write, and return the outcome. A refused target or a declined overwrite
 * brings the dialog back, so tests queue one name for each round and an empty name to leave the
 * loop. Refused targets are reported through the operator, while a failed write is returned to the
 * caller. Some tests first save or open a measurement, because the record's own file decides both
 * the proposed name and which target is forbidden.
 */
#include "control/export_flow.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "control/csv_save.h"
#include "control/open_measurement.h"
#include "tests/control/file_operator.h"
#include "tests/control/save_in_folder.h"
#include "tests/files/csv/csv_fixtures.h"

using namespace csv_fixtures;

namespace {

using ExportTest = SaveInFolder;

}  // namespace

// The dialog proposes the name of the file the record came from or went to; a new record's start.
TEST_F(ExportTest, ProposesTheRecordsName) {
  // The empty name cancels the first export and saved.csv goes to the Save below; after that the
  // queue is empty.
  op.saveFileNames = {QString(), path("saved.csv")};  // then every export dialog is cancelled
  EXPECT_FALSE(file_flow::exportRecord(ExportFormat::Snirf, store, settings, op, state).saved);  // cancelled
  store.saved = false;
  ASSERT_TRUE(file_flow::Save(store, settings, op, state).saved);
  EXPECT_FALSE(file_flow::exportRecord(ExportFormat::Snirf, store, settings, op, state).saved);
  // The file gets a new name before it is opened, so the next proposal shows whether it follows
  // the file opened last or the name of the earlier save.
  QFile::rename(path("saved.csv"), path("opened.csv"));
  op.openFileNames = {path("opened.csv")};
  ViewState view;
  ASSERT_TRUE(file_flow::OpenMeasurement(op, store, settings, view).ok());
  EXPECT_FALSE(file_flow::exportRecord(ExportFormat::Snirf, store, settings, op, state).saved);
  // The reset drops the tie to opened.csv, and one sample gives the new record something to
  // export. Its proposal is the start time alone, without the 0042_ of the first one.
  store.resetForRealTime();
  put(store, 0, 0, sampleA());
  EXPECT_FALSE(file_flow::exportRecord(ExportFormat::Snirf, store, settings, op, state).saved);
  EXPECT_EQ(op.exportProposals, QStringList({"0042_20261215_093000.snirf|snirf", "saved.snirf|snirf",
                                             "opened.snirf|snirf", "20261215_093000.snirf|snirf"}));
}

TEST_F(ExportTest, AsksBeforeReplacingAndReturnsAFailure) {
  QFile existing(path("out.snirf"));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.write("older");
  existing.close();
  // The same name twice: the first round ends at the declined question, the second is agreed to
  // and written.
  op.saveFileNames = {path("out.snirf"), path("out.snirf")};
  op.yesNoAnswers = {false, true};
  EXPECT_EQ(file_flow::exportRecord(ExportFormat::Snirf, store, settings, op, state).fileName,
            QStringLiteral("out.snirf"));
  EXPECT_EQ(op.questions, QStringList({"Do you want to overwrite the existing file?",
                                       "Do you want to overwrite the existing file?"}));
  // The old content was five bytes, so this size shows that it was replaced.
  EXPECT_GT(QFile(path("out.snirf")).size(), 1000);
  EXPECT_FALSE(op.busy);
  // One change on and one off: the declined round leaves the busy cursor alone.
  EXPECT_EQ(op.busyChanges, 2);

  op.saveFileNames = {path("no/such/folder/out.snirf")};
  const SaveOutcome failed = file_flow::exportRecord(ExportFormat::Snirf, store, settings, op, state);
  EXPECT_FALSE(failed.saved);
  EXPECT_EQ(failed.message, QStringLiteral("Unable to create file."));
  EXPECT_TRUE(op.errors.isEmpty()) << "the window shows it";
  EXPECT_FALSE(op.busy);

  // Nothing while a save writes, nor without a record.
  state.saving = true;
  EXPECT_FALSE(file_flow::exportRecord(ExportFormat::Snirf, store, settings, op, state).saved);
  state.saving = false;
  store.resetForUpload();
  EXPECT_FALSE(file_flow::exportRecord(ExportFormat::Snirf, store, settings, op, state).saved);
  // Two dialogs from the first export and one from the failed one; the two calls just above opened
  // none.
  EXPECT_EQ(op.exportProposals.size(), 3);
}

// Each format proposes its extension, and a name with another export format's is written in that one.
TEST_F(ExportTest, EachFormatProposesItsExtensionAndTheNameDecides) {
  op.saveFileNames = {path("a.edf"), path("b.fit"), path("c.bdf")};
  EXPECT_TRUE(file_flow::exportRecord(ExportFormat::Edf, store, settings, op, state).saved);
  EXPECT_TRUE(file_flow::exportRecord(ExportFormat::Fit, store, settings, op, state).saved);
  // Started as an EDF export, but the chosen .bdf name makes it a BDF file, as its first bytes
  // show below.
  EXPECT_TRUE(file_flow::exportRecord(ExportFormat::Edf, store, settings, op, state).saved);
  EXPECT_EQ(op.exportProposals, QStringList({"0042_20261215_093000.edf|edf", "0042_20261215_093000.fit|fit",
                                             "0042_20261215_093000.edf|edf"}));
  auto head = [this](const char *name, int bytes) {
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
  };
  // The opening bytes tell the formats apart: EDF starts with a 0 padded to eight characters, FIT
  // has its tag at byte 8, and BDF starts with byte 255.
  EXPECT_EQ(head("a.edf", 8), QByteArray("0       "));
  EXPECT_EQ(head("b.fit", 12).mid(8), QByteArray(".FIT"));
  // The literal is split because B is a hex digit and would otherwise be read as part of the \xff
  // escape.
  EXPECT_EQ(head("c.bdf", 8), QByteArray("\xff"
                                         "BIOSEMI"));
}

// The measurement file the record came from is never replaced by an export: the dialog comes back.
TEST_F(ExportTest, RefusesToReplaceTheRecordsOwnFile) {
  store.saved = false;
  op.saveFileNames = {path("record.csv")};
  ASSERT_TRUE(file_flow::Save(store, settings, op, state).saved);
  // Taken before the export, to compare the file byte for byte at the end.
  const QByteArray saved = [this] {
    QFile file(path("record.csv"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  op.saveFileNames = {path("record.csv"), path("record.edf")};
  // If the overwrite question were asked, this yes would let the record's file be replaced; the
  // refusal has to come before it.
  op.yesNoAnswers = {true};
  EXPECT_EQ(file_flow::exportRecord(ExportFormat::Edf, store, settings, op, state).fileName,
            QStringLiteral("record.edf"));
  EXPECT_EQ(op.errors, QStringList{"Unable to create file. " + path("record.csv") +
                                   " is the file it would be made from."});
  EXPECT_TRUE(op.questions.isEmpty()) << "not asked whether to overwrite it";
  EXPECT_EQ(op.exportProposals, QStringList({"record.edf|edf", "record.edf|edf"}));
  QFile file(path("record.csv"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), saved);
}

// A pipe, a device, a folder or the record's own file under another name is no place for an export:
// each is refused with its reason and the dialog comes back.
TEST_F(ExportTest, RefusesWhatIsNotARegularFileAndTheRecordUnderAnotherName) {
  store.saved = false;
  op.saveFileNames = {path("record.csv")};
  ASSERT_TRUE(file_flow::Save(store, settings, op, state).saved);
  ASSERT_EQ(mkfifo(QFile::encodeName(path("pipe.snirf")).constData(), 0600), 0);
  ASSERT_TRUE(QDir().mkdir(path("folder.snirf")));
  // A hard link is the same file under a second name, so comparing paths would not recognise it.
  ASSERT_EQ(::link(QFile::encodeName(path("record.csv")).constData(),
                   QFile::encodeName(path("linked.snirf")).constData()),
            0);
  const struct {
    QString chosen;
    QString reason;
  } cases[] = {
      {path("pipe.snirf"), " is not a regular file."},
      {QStringLiteral("/dev/null"), " is not a regular file."},
      {path("folder.snirf"), " is not a regular file."},
      {path("linked.snirf"), " is the file it would be made from."},
  };
  for (const auto &c : cases) {
    // The operator collects errors over calls, so they are cleared to leave one for each case.
    op.errors.clear();
    // The empty name cancels the dialog that comes back after the refusal.
    op.saveFileNames = {c.chosen, QString()};
    EXPECT_FALSE(file_flow::exportRecord(ExportFormat::Snirf, store, settings, op, state).saved);
    EXPECT_EQ(op.errors, QStringList{"Unable to create file. " + c.chosen + c.reason});
  }
  EXPECT_FALSE(QFileInfo(path("pipe.snirf")).isFile());
  EXPECT_TRUE(QFileInfo(path("folder.snirf")).isDir());
  // Both names still lead to one file; an export put in place of the link would give it a size of
  // its own.
  EXPECT_EQ(QFileInfo(path("linked.snirf")).size(), QFileInfo(path("record.csv")).size());
}
