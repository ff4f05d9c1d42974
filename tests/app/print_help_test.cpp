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
#include "files/csv/csv_writer.h"
#include "files/settings/print_settings.h"
#include "support/main_window_fixture.h"
#include "support/named_widget.h"
#include "support/pdf_text.h"
#include "support/synthetic_record.h"

// The picture fills the page's width or the height under the heading, whichever it reaches first.
TEST(PrintLayout, ThePictureTakesThePageUnderItsHeading) {
  const struct {
    QSize picture, page;
    int heading;
    QRect expected;
    double scale;
  } cases[] = {
      {{800, 400}, {6600, 4800}, 200, QRect(0, 200, 6600, 3300), 8.25},   // as wide as the page
      {{800, 600}, {6600, 4800}, 300, QRect(300, 300, 6000, 4500), 7.5},  // as high as the room left
      {{800, 600}, {6600, 4800}, 4800, QRect(), 0},                       // no room at all
  };
  for (const auto &c : cases) {
    const PrintPlacement at = printPlacement(c.picture, c.page, c.heading);
    EXPECT_EQ(at.heading, QRect(0, 0, c.page.width(), c.heading));
    EXPECT_EQ(at.picture, c.expected) << c.heading;
    EXPECT_DOUBLE_EQ(at.scale, c.scale) << c.heading;
  }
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

// Printed to a PDF file, the page is across and holds the chart with its read-outs (their texts as
// text, not a picture of the window) under the record's name and sensors; the buttons and
// selectors above the chart are not printed.
TEST_F(Print, TheChartAndItsReadoutsAcrossALandscapePage) {
  makeWindow();
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  Recording record;
  AcquisitionSettings settings;
  synthetic::fillChannel(record, settings, 0, 300, [](double t) { return 60 + t / 10; });
  const QString csv = workDir.filePath("printed.csv");
  ASSERT_TRUE(csv::writeMeasurementCsvFile(csv, record, settings).ok());
  window->openMeasurementFile(csv);

  const QString pdf = workDir.filePath("printout.pdf");
  window->windowPrinter().choosePrinter = [&](QPrinter &printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
  };
  widget<QAction>(*window, "printSetupAction").trigger();
  widget<QAction>(*window, "printAction").trigger();
  ASSERT_TRUE(op.errors.isEmpty()) << op.errors.join('\n').toStdString();

  const QStringList size = pdf_text::pageSize(pdf).split(" x ");
  ASSERT_EQ(size.size(), 2) << pdf_text::pageSize(pdf).toStdString();
  EXPECT_GT(size[0].toDouble(), size[1].toDouble()) << "landscape";
  const QStringList pages = pdf_text::pages(pdf);
  ASSERT_EQ(pages.size(), 1);
  for (const char *expected : {"printed.csv - Kelvra", "S/N:0041"})
    EXPECT_TRUE(pages[0].contains(QLatin1String(expected))) << expected << "\n" << pages[0].toStdString();

  // The widgets draw the rest, across the page's width: the chart's traces and the read-outs' captions,
  // not the buttons and selectors above the chart (their frames would reach the heading).
  const QImage page = pdf_text::pageImage(pdf, 1, 50);
  ASSERT_FALSE(page.isNull());
  int left = page.width(), right = -1, top = page.height(), magenta = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      if (c == Qt::white) continue;
      if (y > page.height() / 10) left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y);
      magenta += c.red() > 200 && c.blue() > 200 && c.green() < 80;
    }
  EXPECT_GT(right - left, page.width() * 9 / 10);
  EXPECT_LT(top, page.height() / 20);  // the heading
  EXPECT_GT(magenta, 50);              // StO2 in the chart and its read-out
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
