/*
 * Opens measurement files in every way but a click on the menu's Open item: as the program's
 * argument, by a drop on the window, by shortcut and from the list of recent files. Each test
 * writes small CSV files into the working folder and reads the result from the store, the window
 * title and the scripted operator, which records questions and errors and supplies the answers.
 * The files differ in their number of rows where a test must tell which record is loaded. Answers
 * and file names must be queued before the step that asks for them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "app/command_line.h"
#include "app/main_window.h"
#include "app/window_printer.h"
#include "control/program.h"
#include "files/csv/csv_writer.h"
#include "files/settings/recent_files.h"
#include "support/file_drop.h"
#include "support/main_window_fixture.h"
#include "support/named_widget.h"
#include "support/synthetic_record.h"

namespace {

// Files opened without the Open dialog: the program's argument and a file dropped on the window.
class FileOpen : public MainWindowFixture {
 protected:
  void SetUp() override {
    makeWindow();
    window->show();
    // Drops and key presses need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  // A measurement file of `rows` rows in the working folder.
  QString written(const QString &name, int rows) {
    Recording record;
    AcquisitionSettings settings;
    // The value climbs by 1 % per second from 60.
    synthetic::fillChannel(record, settings, 0, rows, [](double t) { return 60 + t; });
    const QString path = workDir.filePath(name);
    EXPECT_TRUE(csv::writeMeasurementCsvFile(path, record, settings).ok());
    return path;
  }
  // The record in the window holds unsaved data, as after a measurement.
  void makeUnsaved() {
    // The record comes from a file and only its flag is cleared. Its 30 rows tell it apart from
    // the 40 of the file dropped on it.
    window->openMeasurementFile(written(QStringLiteral("measured.csv"), 30));
    program->store().saved = false;
  }
};

}  // namespace

TEST_F(FileOpen, TheProgramStartedWithAFileShowsItsRecordAndNameInTheTitle) {
  const QString path = written(QStringLiteral("rec.csv"), 50);
  // The first entry is the program's name, as in argv, and is not taken for the file.
  const StartOptions options =
      readStartOptions({QStringLiteral("kelvra"), QStringLiteral("--simulate"), path});
  EXPECT_TRUE(options.simulate);
  ASSERT_EQ(options.file, path);
  window->openMeasurementFile(options.file);
  EXPECT_EQ(program->store().length(), 50);
  EXPECT_FALSE(widget<QLabel>(*window, "channel1Info").text().isEmpty());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("rec.csv - Kelvra"));
  EXPECT_TRUE(op.errors.isEmpty()) << op.errors.join(u'\n').toStdString();

  // Another file replaces the name.
  window->openMeasurementFile(written(QStringLiteral("second.csv"), 20));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("second.csv - Kelvra"));
}

TEST_F(FileOpen, AFileThatIsNotThereIsNamed) {
  window->openMeasurementFile(workDir.filePath(QStringLiteral("missing.csv")));
  ASSERT_EQ(op.errors.size(), 1);
  EXPECT_TRUE(op.errors[0].contains(QStringLiteral("missing.csv"))) << op.errors[0].toStdString();
  // A failed opening leaves the title without a file name.
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Kelvra"));
}

TEST_F(FileOpen, ADroppedMeasurementFileOpens) {
  const QString path = written(QStringLiteral("dropped.csv"), 40);
  // dropFiles returns whether the window took the drop, not whether the file could be read.
  ASSERT_TRUE(dropFiles(*window, {QUrl::fromLocalFile(path)}));
  EXPECT_EQ(program->store().length(), 40);
  EXPECT_EQ(program->store().recordFile, path);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("dropped.csv - Kelvra"));
  // Nothing unsaved was in the window, so nothing had to be asked.
  EXPECT_TRUE(op.questions.isEmpty());
}

TEST_F(FileOpen, ADropOverUnsavedDataAsksFirstAsOpenDoes) {
  const QString path = written(QStringLiteral("dropped.csv"), 40);
  makeUnsaved();
  // No keeps the record.
  ASSERT_TRUE(dropFiles(*window, {QUrl::fromLocalFile(path)}));
  // No answer is queued for this drop, and the scripted operator then acts as if No was said.
  ASSERT_EQ(op.questions.size(), 1);
  EXPECT_EQ(program->store().length(), 30);
  EXPECT_FALSE(program->store().saved);

  op.openFileNames.push_back(path);
  window->open();
  ASSERT_EQ(op.questions.size(), 2);
  EXPECT_EQ(op.questions[0], op.questions[1]) << "the same question as File > Open";

  // With Yes queued the 40 rows of the dropped file replace the 30.
  op.yesNoAnswers.push_back(true);
  ASSERT_TRUE(dropFiles(*window, {QUrl::fromLocalFile(path)}));
  EXPECT_EQ(op.questions.size(), 3);
  EXPECT_EQ(program->store().length(), 40);
}

TEST_F(FileOpen, OtherDropsAreRefused) {
  const QString notes = workDir.filePath(QStringLiteral("notes.txt"));
  QFile(notes).open(QIODevice::WriteOnly);
  // A single local file of another type is taken as a drop and then refused with a message, unlike
  // the drops below, which the window does not take at all.
  ASSERT_TRUE(dropFiles(*window, {QUrl::fromLocalFile(notes)}));
  ASSERT_EQ(op.errors.size(), 1);
  EXPECT_EQ(op.errors[0], QStringLiteral("notes.txt is not a measurement file (.csv)."));
  EXPECT_EQ(program->store().length(), 0);

  // Two files at once, or one that is not on this computer, are not taken.
  const QString csv = written(QStringLiteral("a.csv"), 10);
  // The same valid file is given twice, so only the number of files can be the reason for the
  // refusal.
  EXPECT_FALSE(dropFiles(*window, {QUrl::fromLocalFile(csv), QUrl::fromLocalFile(csv)}));
  EXPECT_FALSE(dropFiles(*window, {QUrl(QStringLiteral("https://example.org/a.csv"))}));
  EXPECT_EQ(program->store().length(), 0);

  // Nor anything while Open is not available.
  widget<QAction>(*window, "openAction").setEnabled(false);
  // This file alone would be accepted, so the refusal comes from the disabled action.
  EXPECT_FALSE(dropFiles(*window, {QUrl::fromLocalFile(csv)}));
  EXPECT_EQ(program->store().length(), 0);
}

// The File menu's shortcuts reach their items from the window.
TEST_F(FileOpen, ControlKeysOpenExportAndPrint) {
  // Qt delivers shortcuts only to the active window.
  activateWindow();
  op.openFileNames = {written(QStringLiteral("keys.csv"), 40)};
  QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(program->store().length(), 40);

  QTest::keyClick(window.get(), Qt::Key_E, Qt::ControlModifier);
  // The proposal takes the record's name with the new suffix, so keys.csv gives keys.snirf.
  EXPECT_EQ(op.exportProposals, QStringList({"keys.snirf|snirf"}));

  int printDialogs = 0;
  // Takes the place of the print dialog, which would block the test. It counts the calls and
  // chooses no printer.
  window->windowPrinter().choosePrinter = [&](QPrinter &) {
    ++printDialogs;
    return false;
  };
  QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(printDialogs, 1);
}

namespace {

// The entries of File > Open Recent as the menu shows them when the File menu opens.
QStringList recentEntries(MainWindow &window) {
  QMenu &fileMenu = widget<QMenu>(window, "fileMenu");
  // Showing the menu makes it emit aboutToShow, as when the operator opens it. popup returns at
  // once, unlike exec, so the menu can be hidden straight away.
  fileMenu.popup(QPoint(0, 0));
  fileMenu.hide();
  QStringList entries;
  for (const QAction *entry : widget<QMenu>(window, "recentMenu").actions()) entries << entry->text();
  return entries;
}

}  // namespace

TEST_F(FileOpen, OpenRecentListsTheLastFiveFilesNewestFirstAndKeepsThemInTheSettingsFile) {
  EXPECT_TRUE(recentEntries(*window).isEmpty());
  EXPECT_FALSE(widget<QMenu>(*window, "recentMenu").menuAction()->isEnabled());
  for (const char *name : {"1.csv", "2.csv", "3.csv", "4.csv", "5.csv", "6.csv"})
    window->openMeasurementFile(written(QString::fromLatin1(name), 10));
  op.openFileNames = {workDir.filePath(QStringLiteral("4.csv"))};
  window->open();  // again: it moves to the top, listed once
  // After the six files the list is 6, 5, 4, 3, 2, with 1 dropped as the sixth. Opening 4 again
  // moves it to the front and gives 4, 6, 5, 3, 2. The & makes the digit the entry's access key.
  const QStringList expected = {"&1 4.csv", "&2 6.csv", "&3 5.csv", "&4 3.csv", "&5 2.csv"};
  EXPECT_EQ(recentEntries(*window), expected);
  EXPECT_TRUE(widget<QMenu>(*window, "recentMenu").menuAction()->isEnabled());
  // The settings file holds full paths, newest first, while the menu shows only the names.
  EXPECT_EQ(settings_file::loadRecentFiles(context.iniFileName).value(0),
            QFileInfo(workDir.filePath(QStringLiteral("4.csv"))).absoluteFilePath());

  // The next start shows the same list; a choice opens its file.
  makeWindow();
  // The window is new, so the list can only have come from the settings file.
  EXPECT_EQ(recentEntries(*window), expected);
  // Index 3 is the fourth entry, 3.csv. Choosing it also moves it to the front.
  widget<QMenu>(*window, "recentMenu").actions().at(3)->trigger();
  EXPECT_EQ(program->store().length(), 10);
  // All six files have 10 rows, so it is the title that tells which one was opened.
  EXPECT_EQ(window->windowTitle(), QStringLiteral("3.csv - Kelvra"));
  EXPECT_EQ(recentEntries(*window).value(0), QStringLiteral("&1 3.csv"));

  // Not while Open is not available (a measurement runs).
  widget<QAction>(*window, "openAction").setEnabled(false);
  // The submenu follows the Open action, although its list still has entries.
  EXPECT_FALSE(widget<QMenu>(*window, "recentMenu").menuAction()->isEnabled());
  EXPECT_TRUE(op.errors.isEmpty()) << op.errors.join(u'\n').toStdString();
}

TEST_F(FileOpen, ARecentFileNoLongerThereIsTakenOffTheListWithAMessage) {
  const QString kept = written(QStringLiteral("kept.csv"), 10);
  const QString gone = written(QStringLiteral("gone.csv"), 20);
  window->openMeasurementFile(kept);
  // Opened last, so it stands first in the list and its 20 rows are on screen.
  window->openMeasurementFile(gone);
  ASSERT_TRUE(QFile::remove(gone));

  // Showing the menu does not drop missing files. The entry goes only when it is chosen.
  ASSERT_EQ(recentEntries(*window).size(), 2);
  widget<QMenu>(*window, "recentMenu").actions().at(0)->trigger();
  ASSERT_EQ(op.errors.size(), 1);
  EXPECT_TRUE(op.errors[0].contains(QStringLiteral("gone.csv"))) << op.errors[0].toStdString();
  EXPECT_EQ(op.beeps, 1);
  EXPECT_EQ(recentEntries(*window), QStringList({"&1 kept.csv"}));
  // The entry is removed from the settings file as well, so it does not come back at the next
  // start.
  EXPECT_EQ(settings_file::loadRecentFiles(context.iniFileName),
            QStringList({QFileInfo(kept).absoluteFilePath()}));
  EXPECT_EQ(program->store().length(), 20);  // the record on screen stays
}
