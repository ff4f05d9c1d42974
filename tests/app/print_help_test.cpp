#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>

#include "app/print_layout.h"
#include "app/window_printer.h"
#include "files/settings/print_settings.h"
#include "support/main_window_fixture.h"
#include "support/named_widget.h"

TEST(PrintLayout, FitsThePictureInto80PercentOfThePage) {
  EXPECT_EQ(printRect({1008, 541}, {4800, 6600}), QRect(480, 660, 3840, 2060));
  EXPECT_EQ(printRect({500, 1000}, {4800, 6600}), QRect(480, 660, 2640, 5280));
}

namespace {

using Print = MainWindowFixture;
using Help = MainWindowFixture;

}  // namespace

TEST_F(Print, WithoutAPrinterOffersAPdfFileAndKeepsTheChoice) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this computer has a printer";
  context.iniFileName = workDir.filePath("kelvra.ini");
  const QString pdf = workDir.filePath("window.pdf");
  QStringList offered;
  {
    makeWindow();
    window->windowPrinter().choosePrinter = [&](QPrinter &printer) {
      EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
      offered << printer.outputFileName();
      printer.setOutputFileName(pdf);
      return true;
    };
    widget<QAction>(*window, "printAction").trigger();
    EXPECT_TRUE(op.errors.isEmpty()) << op.errors.join('\n').toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    EXPECT_EQ(settings_file::loadPrintChoice(context.iniFileName).pdfFile, pdf);
  }
  // The next session offers the same file again, and a cancelled dialog prints nothing.
  QFile::remove(pdf);
  makeWindow();
  window->windowPrinter().choosePrinter = [&](QPrinter &printer) {
    offered << printer.outputFileName();
    return false;
  };
  widget<QAction>(*window, "printAction").trigger();
  ASSERT_EQ(offered.size(), 2);
  EXPECT_EQ(offered[1], pdf);
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_TRUE(op.errors.isEmpty());
}

TEST_F(Help, MissingDocumentIsReported) {
  makeWindow();
  QString opened;
  window->openDocument = [&](const QString &path) {
    opened = path;
    return false;
  };
  widget<QAction>(*window, "manualAction").trigger();
  EXPECT_TRUE(opened.endsWith("Kelvra_win_en.pdf"));
  EXPECT_EQ(op.errors, QStringList{"Help file not found."});
  EXPECT_EQ(op.beeps, 1);

  op.errors.clear();
  window->openDocument = [](const QString &) { return true; };
  widget<QAction>(*window, "manualAction").trigger();
  EXPECT_TRUE(op.errors.isEmpty());
}

TEST_F(Help, AManualWithoutAViewerSaysWhereTheManualIs) {
  makeWindow();
  window->helpDocument = QDir::current().filePath("Kelvra_win_en.pdf");
  QFile manual(window->helpDocument);
  ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
  manual.close();
  window->openDocument = [](const QString &) { return false; };
  widget<QAction>(*window, "manualAction").trigger();
  EXPECT_EQ(op.errors, QStringList{"No program to open PDF files was found. The manual is at " +
                                   QDir::toNativeSeparators(window->helpDocument) + "."});
  EXPECT_EQ(op.beeps, 1);
}

TEST_F(Help, TheBuildPutsTheManualsBesideTheProgram) {
  for (const QString language : {"en", "ja"}) {
    const QString pdf =
        QDir(qEnvironmentVariable("KELVRA_BINARY_DIR")).filePath("Kelvra_win_" + language + ".pdf");
    ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(10000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const qsizetype at = out.indexOf("Pages:");
    ASSERT_GE(at, 0) << out.toStdString();
    EXPECT_GE(out.mid(at + 6).trimmed().section('\n', 0, 0).toInt(), 3) << pdf.toStdString();
    // The title is the manual's own heading, in its language.
    EXPECT_TRUE(out.contains(language == "ja" ? "Kelvra 計測プログラム" : "Kelvra Measurement Program"))
        << out.toStdString();
  }
}
