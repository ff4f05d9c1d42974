/*
 * Checks that the Japanese interface text is complete, survives a move between classes, and
 * reaches the windows and dialogs. Two tests run the update script as a separate program, one of
 * them on a small source tree in a temporary folder whose translation file is then read back. The
 * others work on real widgets in this process. Translators are installed on the shared qApp, so a
 * test installs one before it builds its widgets and removes it afterwards, or later tests would
 * see the wrong language.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QXmlStreamReader>

#include "app/about_dialog.h"
#include "app/translation.h"
#include "app/widget_operator.h"
#include "app/window_printer.h"
#include "dialogs/connection_dialog.h"
#include "support/clipped_parts.h"
#include "support/main_window_fixture.h"
#include "support/named_widget.h"
#include "support/program_run.h"

namespace {

// KELVRA_SOURCE_DIR must be set in the environment; when it is not, the path shrinks to
// /scripts/update-translations and the run cannot find the script.
ProgramRun updateTranslations(const QStringList &args) {
  return runProgram(qEnvironmentVariable("KELVRA_SOURCE_DIR") + "/scripts/update-translations", args, 120000);
}

// Makes the parent folders first, because QFile does not create them. The file is closed and
// flushed when the function returns, so a program started afterwards reads the full text.
QString write(const QString &path, const QByteArray &text) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
  return path;
}

// "context/source" -> translation of each entry in a translation file, "?" marking unfinished ones.
QMap<QString, QString> entries(const QString &tsPath) {
  QFile file(tsPath);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  QMap<QString, QString> found;
  QString context, source;
  // readNextStartElement() also returns false at an end tag, so atEnd() decides when to stop. This
  // walks nested elements as one flat sequence, and a parse error ends it too.
  while (xml.readNextStartElement() || !xml.atEnd()) {
    if (!xml.isStartElement()) continue;
    // A context's name comes before its messages, and a source before its translation, so the last
    // values read belong to the translation that follows.
    if (xml.name() == u"name")
      context = xml.readElementText();
    else if (xml.name() == u"source")
      source = xml.readElementText();
    else if (xml.name() == u"translation") {
      // Read before readElementText(), which moves the reader on to the end tag, where the
      // attributes are gone. An unfinished entry with no text becomes just "?".
      const bool unfinished = xml.attributes().value("type") == u"unfinished";
      found[context + '/' + source] = (unfinished ? "?" : "") + xml.readElementText();
    }
  }
  return found;
}

// Finds translators as children of qApp, so one installed with another parent would stay active.
void removeTranslations() {
  for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }
}

// The program's Japanese translation for the life of a test.
class JapaneseInterface : public MainWindowFixture {
 protected:
  // Runs before the test calls makeWindow(), so captions are looked up with the translator in
  // place. A failed ASSERT here makes GoogleTest skip the test body.
  void SetUp() override { ASSERT_TRUE(installTranslation(*qApp, "ja")); }
  // The fixture is torn down while the translator is still installed, because removing one sends
  // language change events to the application's widgets.
  void TearDown() override {
    MainWindowFixture::TearDown();
    removeTranslations();
  }
};

// The title of the standard dialog that `open` shows, or a file dialog's filters, read once the
// dialog is up; then the dialog is closed.
QString shownBy(const std::function<void()> &open) {
  // Stays as the result when no modal dialog is up as the timer fires, so the caller's comparison
  // fails with a readable value.
  QString seen = QStringLiteral("(no dialog)");
  // Queued before open() because that call blocks in the dialog's own event loop, and it is this
  // loop that fires the timer.
  QTimer::singleShot(0, qApp, [&seen] {
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog) return;
    const auto *files = qobject_cast<QFileDialog *>(dialog);
    seen = files ? files->nameFilters().join(u';') : dialog->windowTitle();
    // Ends the dialog's event loop, which lets open() return.
    dialog->reject();
  });
  open();
  return seen;
}

}  // namespace

// lupdate over the sources finds no text without a Japanese translation, and the file has no
// unfinished entry.
TEST(Translations, EveryTextInTheSourcesHasAJapaneseTranslation) {
  const ProgramRun check = updateTranslations({"--check"});
  EXPECT_EQ(check.exitCode, 0) << check.all().toStdString();
}

// The sources use both texts in NewPlace, while the translation file knows only Start, under
// OldPlace. The update must carry 開始 over to NewPlace and add Stop as unfinished.
TEST(Translations, TextThatMovedToAnotherClassKeepsItsTranslation) {
  QTemporaryDir root;
  write(root.filePath("control/widget.cpp"),
        "#include <QCoreApplication>\n"
        "QString a() { return QCoreApplication::translate(\"NewPlace\", \"Start\"); }\n"
        "QString b() { return QCoreApplication::translate(\"NewPlace\", \"Stop\"); }\n");
  const QString ts = write(root.filePath("translations/kelvra_ja.ts"),
                           "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                           "<TS version=\"2.1\" language=\"ja_JP\">\n<context><name>OldPlace</name>\n"
                           "<message><source>Start</source><translation>開始</translation></message>\n"
                           "</context>\n</TS>\n");
  const ProgramRun update = updateTranslations({"--root", root.path()});
  // The script exits with 1 although it has updated the file, because Stop still lacks a
  // translation.
  EXPECT_EQ(update.exitCode, 1) << "a new text is left to translate";
  EXPECT_TRUE(update.all().contains("untranslated: NewPlace: \"Stop\"")) << update.all().toStdString();

  const QMap<QString, QString> expected{{"NewPlace/Start", "開始"}, {"NewPlace/Stop", "?"}};
  // Comparing the whole map also proves that no OldPlace entry is left.
  EXPECT_EQ(entries(ts), expected);
}

TEST_F(JapaneseInterface, WindowsShowTranslatedCaptions) {
  makeWindow();
  EXPECT_EQ(widget<QTabWidget>(*window, "tabs").tabText(0), "計測");
  EXPECT_EQ(widget<QTabWidget>(*window, "tabs").tabText(1), "モニタリング");
  EXPECT_EQ(widget<QPushButton>(*window, "startButton").text(), "開始");
  EXPECT_EQ(widget<QMenu>(*window, "fileMenu").title(), "ファイル(&F)");
  EXPECT_EQ(widget<QAction>(*window, "aboutAction").text(), "バージョン情報(&A)");
  EXPECT_EQ(widget<QPushButton>(*window, "channelButton").text(), "CH1");  // a fixed symbol stays as it is

  ConnectionDialog dialog(op);
  EXPECT_EQ(dialog.windowTitle(), "接続設定");
  EXPECT_EQ(widget<QGroupBox>(dialog, "storageGroup").title(), "ストレージモード");
  EXPECT_EQ(widget<QPushButton>(dialog, "uploadButton").text(), "アップロード");

  AboutDialog about;
  EXPECT_EQ(about.windowTitle(), "バージョン情報");  // in one language, as in the English interface

  // Every Japanese caption fits its control.
  window->show();
  // The dialogs are shown as well and the events processed, so that layouts have their final sizes
  // before clippedParts() looks at them.
  dialog.show();
  about.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(clippedParts(*window), QStringList());
  EXPECT_EQ(clippedParts(dialog), QStringList());
  EXPECT_EQ(clippedParts(about), QStringList());
  // The manual follows the installed language; with no translator the print test gets the file
  // ending in _en.
  EXPECT_TRUE(helpDocumentPath().endsWith("/Kelvra_win_ja.pdf")) << helpDocumentPath().toStdString();
}

// The operator's questions, errors and file dialogs speak the interface's language, English included.
TEST(OperatorDialogs, CaptionsAndTheFileFilterFollowTheLanguage) {
  // The filter column is compared for the two file dialogs, since shownBy() returns name filters
  // for those and the window title for message boxes.
  const struct {
    const char *language;
    QString caution, error, filter;
  } cases[] = {{"en", "CAUTION", "ERROR", "CSV files (*.csv)"},
               {"ja", "注意", "エラー", "csvファイル (*.csv)"}};
  for (const auto &c : cases) {
    ASSERT_TRUE(installTranslation(*qApp, c.language));
    WidgetOperator op;
    EXPECT_EQ(shownBy([&] { op.askYesNo(QStringLiteral("Do you want to discard unsaved data?")); }),
              c.caution);
    EXPECT_EQ(shownBy([&] { op.askSaveDiscardCancel(QStringLiteral("The data is not saved.")); }), c.caution);
    EXPECT_EQ(shownBy([&] { op.showError(QStringLiteral("Unable to create file.")); }), c.error);
    EXPECT_EQ(shownBy([&] { op.chooseOpenFile(); }), c.filter);
    EXPECT_EQ(shownBy([&] { op.chooseSaveFile(QDir::tempPath(), QStringLiteral("record.csv")); }), c.filter);
    // Clears this case's translator before the next language is installed.
    removeTranslations();
  }
}

// Each button of the unsaved-data question gives its answer; closing the box cancels.
TEST(OperatorDialogs, SaveDiscardCancelButtonsGiveTheirAnswers) {
  // NoButton stands for closing the box without pressing anything, which must count as Cancel.
  const struct {
    QMessageBox::StandardButton button;
    UnsavedDataChoice choice;
  } cases[] = {{QMessageBox::Save, UnsavedDataChoice::Save},
               {QMessageBox::Discard, UnsavedDataChoice::Discard},
               {QMessageBox::Cancel, UnsavedDataChoice::Cancel},
               {QMessageBox::NoButton, UnsavedDataChoice::Cancel}};
  WidgetOperator op;
  for (const auto &c : cases) {
    // A new timer for each case, queued before the blocking question below; it presses the button
    // from inside the box's event loop.
    QTimer::singleShot(0, qApp, [&c] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      // Save is the default button, so pressing Enter keeps the data.
      EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Save));
      if (c.button == QMessageBox::NoButton)
        box->reject();
      else
        box->button(c.button)->click();
    });
    EXPECT_EQ(op.askSaveDiscardCancel(QStringLiteral("The data is not saved.")), c.choice) << c.button;
  }
}
