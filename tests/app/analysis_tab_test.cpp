#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "app/main_window.h"
#include "dialogs/connection_dialog.h"
#include "files/csv/csv_writer.h"
#include "support/main_window_fixture.h"
#include "support/named_widget.h"
#include "support/pdf_text.h"
#include "support/recording_access.h"
#include "support/scripted_operator.h"
#include "support/synthetic_record.h"
#include "support/working_folder.h"
#include "view/analysis_panel.h"
#include "view/chart_canvas.h"
#include "view/chart_colors.h"
#include "view/chart_controller.h"

namespace {

// The window with a file open: the synthetic occlusion at one row per second (inflated at 60 s,
// released at 240 s, both marked by the operator), 600 rows.
class AnalysisTab : public MainWindowFixture {
 protected:
  void SetUp() override {
    makeWindow();
    connectionDialog = std::make_unique<ConnectionDialog>(op, window.get());
    window->setConnectionDialog([this] { return connectionDialog.get(); });
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    panel = &widget<AnalysisPanel>(*window, "analysisTab");
    tab = widget<QTabWidget>(*window, "tabs").indexOf(panel);
  }
  // The marks carry `labels` when given: the inflation's, then the release's.
  void openOcclusionFile(const QStringList &labels = {}) {
    Recording record;
    AcquisitionSettings settings;
    settings.rateIndex = 4;
    synthetic::fillChannel(record, settings, 0, 600, synthetic::Occlusion{});
    record.addEvent(OperatorEvents, 60);
    record.addEvent(OperatorEvents, 240);
    for (qsizetype i = 0; i < labels.size(); ++i)
      record.describeMark(OperatorEvents, i == 0 ? 60 : 240, {labels[i], 0, 0});
    openFile(record, settings);
  }
  // Writes the record as occlusion.csv and opens it with File > Open.
  void openFile(const Recording &record, const AcquisitionSettings &settings) {
    const QString path = workDir.filePath(QStringLiteral("occlusion.csv"));
    ASSERT_TRUE(csv::writeMeasurementCsvFile(path, record, settings).ok());
    op.openFileNames.push_back(path);
    window->open();
    QCoreApplication::processEvents();
    widget<ChartCanvas>(*window, "chartCanvas").repaint();
  }
  // A table or control of the tab, found by its name.
  QTableWidget &table(const char *name) const { return widget<QTableWidget>(*panel, name); }
  QComboBox &comboBox(const char *name) const { return widget<QComboBox>(*panel, name); }
  QString cell(const char *tableName, int row, int column) const {
    const QTableWidgetItem *item = table(tableName).item(row, column);
    return item ? item->text() : QString();
  }
  // The row of a table of quantities (the kinetics by default) named `name`.
  int quantityRow(const char *name, const char *tableName = "kineticsView") const {
    for (int r = 0; r < table(tableName).rowCount(); ++r)
      if (cell(tableName, r, 0) == QLatin1String(name)) return r;
    ADD_FAILURE() << name;
    return 0;
  }
  double kinetic(const char *name, const char *tableName = "kineticsView") const {
    return cell(tableName, quantityRow(name, tableName), 1).toDouble();
  }
  QString note(const char *name) const { return cell("kineticsView", quantityRow(name), 2); }
  // Whether column x of the chart shows `colour` inside the plot, away from its frame.
  bool columnHas(int x, QRgb colour) const {
    widget<ChartCanvas>(*window, "chartCanvas").repaint();
    const QImage image = widget<ChartCanvas>(*window, "chartCanvas").grab().toImage();
    for (int y = image.height() * 15 / 100; y < image.height() * 85 / 100; ++y)
      if (image.pixel(x, y) == (colour | 0xff000000u)) return true;
    return false;
  }

  AnalysisPanel *panel = nullptr;
  int tab = -1;
};

}  // namespace

TEST_F(AnalysisTab, ShownOnlyWithARecordAndNoMeasurement) {
  EXPECT_FALSE(widget<QTabWidget>(*window, "tabs").isTabVisible(tab));
  EXPECT_FALSE(widget<QAction>(*window, "reportAction").isEnabled());
  openOcclusionFile();
  EXPECT_TRUE(widget<QTabWidget>(*window, "tabs").isTabVisible(tab));
  EXPECT_TRUE(widget<QAction>(*window, "reportAction").isEnabled());
  widget<QTabWidget>(*window, "tabs").setCurrentIndex(tab);
  window->setAnalysisAvailable(false);  // what the start of a measurement does
  EXPECT_FALSE(widget<QTabWidget>(*window, "tabs").isTabVisible(tab));
  EXPECT_EQ(widget<QTabWidget>(*window, "tabs").currentIndex(), 0);
}

TEST_F(AnalysisTab, EventIntervalsKineticsAndTheFittedCurveOnTheChart) {
  openOcclusionFile();
  const int first = widget<QScrollBar>(*window, "chartScrollBar").value();
  const int x = 20 + 2 * (300 - first);  // 60 s into the recovery
  EXPECT_FALSE(columnHas(x, ChartColor::Black));
  widget<QTabWidget>(*window, "tabs").setCurrentIndex(tab);

  // Three event intervals of CH1 on StO2: the baseline, the occlusion and the recovery.
  ASSERT_EQ(table("statsView").rowCount(), 3);
  EXPECT_EQ(cell("statsView", 0, 2), QStringLiteral("60.00"));
  EXPECT_EQ(cell("statsView", 0, 5), QStringLiteral("70.00"));
  EXPECT_EQ(cell("statsView", 1, 7), QStringLiteral("40.00"));
  comboBox("signalBox").setCurrentIndex(SignalCount);  // all signals
  EXPECT_EQ(table("statsView").rowCount(), 12);

  // The occlusion between the two events, as the choices start out.
  EXPECT_EQ(comboBox("inflatedBox").currentData().toInt(), 60);
  EXPECT_EQ(comboBox("releasedBox").currentData().toInt(), 240);
  EXPECT_NEAR(kinetic("Baseline [%]"), 70, 0.01);
  EXPECT_NEAR(kinetic("Desaturation slope [%/s]"), -0.5, 0.0025);
  EXPECT_NEAR(kinetic("Time constant tau [s]"), 20, 0.2);
  EXPECT_NEAR(kinetic("Half-recovery time [s]"), synthetic::Occlusion::halfRecovery(), 0.1);

  // The fitted curve lies over the recovery on the chart.
  widget<QTabWidget>(*window, "tabs").setCurrentIndex(0);
  EXPECT_TRUE(columnHas(x, ChartColor::Black));
}

TEST_F(AnalysisTab, ShiftClickSetsTheSecondCursorForAnIntervalAndTheTableCopies) {
  openOcclusionFile();
  const int first = widget<QScrollBar>(*window, "chartScrollBar").value();
  ChartCanvas *box = &widget<ChartCanvas>(*window, "chartCanvas");
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20 + 2 * (250 - first), 100));
  QTest::mouseClick(box, Qt::LeftButton, Qt::ShiftModifier, QPoint(20 + 2 * (350 - first), 100));
  EXPECT_EQ(window->chart->view().cursorIndex, 250);
  EXPECT_EQ(window->chart->view().secondCursorIndex, 350);
  EXPECT_TRUE(columnHas(20 + 2 * (350 - first), ChartColor::Orange));

  widget<QTabWidget>(*window, "tabs").setCurrentIndex(tab);
  comboBox("intervalBox").setCurrentIndex(1);
  ASSERT_EQ(table("statsView").rowCount(), 1);
  EXPECT_EQ(cell("statsView", 0, 1), QStringLiteral("250.00"));
  EXPECT_EQ(cell("statsView", 0, 2), QStringLiteral("350.00"));
  EXPECT_EQ(cell("statsView", 0, 4), QStringLiteral("100"));

  QTest::mouseClick(&widget<QPushButton>(*panel, "copyStatsButton"), Qt::LeftButton);
  const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("CH\tFrom [s]\tTo [s]\tSignal\tn\tMean")));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1\t250.00\t350.00\tStO2\t100\t")));

  // The cursors are choices for the occlusion too; the right button away from the marks clears both.
  EXPECT_GE(comboBox("inflatedBox").findData(250), 0);
  EXPECT_GE(comboBox("releasedBox").findData(350), 0);
  QTest::mouseClick(box, Qt::RightButton, {}, QPoint(20 + 2 * (300 - first), 100));
  EXPECT_EQ(window->chart->view().secondCursorIndex, -1);
}

TEST_F(AnalysisTab, ExportReportWritesAPdfWithItsTextAsText) {
  openOcclusionFile();
  const QString path = workDir.filePath(QStringLiteral("report.pdf"));
  op.saveFileNames.push_back(path);
  widget<QAction>(*window, "reportAction").trigger();
  ASSERT_TRUE(QFileInfo::exists(path));
  // Proposed beside the record, under its name, and told when written, as the other exports do.
  EXPECT_EQ(op.exportProposals, QStringList({"occlusion.pdf|pdf"}));
  EXPECT_EQ(op.exportFolders, QStringList({QFileInfo(workDir.filePath("occlusion.csv")).absolutePath()}));
  EXPECT_EQ(op.notices, QStringList({"report.pdf Created."}));

  const QStringList pages = pdf_text::pages(path);
  ASSERT_FALSE(pages.isEmpty()) << "pdftotext (poppler-utils, scripts/install-deps) read nothing";
  const QString text = pages.join(QLatin1Char('\f'));
  for (const char *expected :
       {"Kelvra record report", "File: occlusion.csv", "Rk730-0041", "Rate 1000 ms", "operator", "Mark 1",
        "start to Mark 1", "Mark 1 to Mark 2", "Mark 2 to end", "Mean", "Max at [s]", "240.00",
        "Signal quality", "Usable [%]", "Occlusion on CH1:", "released at 240.00 s, recovery to 600.00 s",
        "Hyperaemia [%]", "Time constant tau [s]", "TOHb hyperaemia [mM]"})
    EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
  // Every page names the record and says which of how many it is.
  for (qsizetype i = 0; i < pages.size(); ++i) {
    EXPECT_TRUE(pages[i].contains(QLatin1String("Kelvra record report: occlusion.csv"))) << i;
    EXPECT_TRUE(pages[i].contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size()))) << i;
  }
  EXPECT_TRUE(op.errors.isEmpty());
}

TEST_F(AnalysisTab, ARecoveryWithoutDesaturationShowsNoValuesAndWhy) {
  Recording record;
  AcquisitionSettings settings;
  settings.rateIndex = 4;
  synthetic::fillChannel(record, settings, 0, 600, [](double t) { return 70 + 0.4 * std::sin(t); });
  record.addEvent(OperatorEvents, 60);
  record.addEvent(OperatorEvents, 240);
  openFile(record, settings);
  widget<QTabWidget>(*window, "tabs").setCurrentIndex(tab);
  for (const char *name : {"Time constant tau [s]", "Half-recovery time [s]", "Hyperaemia [%]", "t95 [s]"}) {
    EXPECT_EQ(cell("kineticsView", quantityRow(name), 1), QString()) << name;
    EXPECT_TRUE(note(name).startsWith(QLatin1String("no desaturation"))) << name;
  }
  EXPECT_NE(cell("kineticsView", quantityRow("Baseline [%]"), 1), QString());
}

// A ramp between the third and fourth events and a knock on the arm in it: the breakpoint in the
// tab, its lines over the chart, and with Quality on the knock shaded.
TEST_F(AnalysisTab, TheRampsBreakpointAndTheQualityShadingOnTheChart) {
  Recording record;
  AcquisitionSettings settings;
  settings.rateIndex = 4;
  // StO2 falls 0.02 %/s, from 400 s 0.1 %/s after a step of 1 %, so that the split is one row.
  synthetic::fillChannel(record, settings, 0, 600,
                         [](double t) { return t < 400 ? 70 - 0.02 * t : 61 - 0.1 * (t - 400); });
  for (int row = 330; row < 334; ++row) RecordingAccess::record(record, 0, row).acc[2] = 2.5f;
  for (const int row : {60, 240, 300, 500}) record.addEvent(OperatorEvents, row);
  openFile(record, settings);
  const int first = widget<QScrollBar>(*window, "chartScrollBar").value();
  const int knock = 20 + 2 * (331 - first), clean = 20 + 2 * (320 - first);
  const auto grabbed = [this] {
    widget<ChartCanvas>(*window, "chartCanvas").repaint();
    return widget<ChartCanvas>(*window, "chartCanvas").grab().toImage();
  };
  const auto differs = [](const QImage &a, const QImage &b, int x) {
    for (int y = 0; y < a.height(); ++y)
      if (a.pixel(x, y) != b.pixel(x, y)) return true;
    return false;
  };
  EXPECT_FALSE(columnHas(20 + 2 * (450 - first), ChartColor::Black));

  widget<QTabWidget>(*window, "tabs").setCurrentIndex(tab);
  EXPECT_DOUBLE_EQ(kinetic("Breakpoint [s]", "rampView"), 400);
  EXPECT_NEAR(kinetic("Slope before [%/s]", "rampView"), -0.02, 1e-4);
  EXPECT_NEAR(kinetic("Slope after [%/s]", "rampView"), -0.1, 1e-4);
  EXPECT_EQ(widget<QLabel>(*panel, "usableLabel").text(), QStringLiteral("Usable: 99.0 %"));

  // The ramp's lines lie over the trace; the knock's column changes only with Quality.
  widget<QTabWidget>(*window, "tabs").setCurrentIndex(0);
  EXPECT_TRUE(columnHas(20 + 2 * (450 - first), ChartColor::Black));
  const QImage lines = grabbed();
  widget<QTabWidget>(*window, "tabs").setCurrentIndex(tab);
  widget<QCheckBox>(*panel, "qualityBox").click();
  widget<QTabWidget>(*window, "tabs").setCurrentIndex(0);
  const QImage shaded = grabbed();
  EXPECT_TRUE(differs(lines, shaded, knock));
  EXPECT_FALSE(differs(lines, shaded, clean));
}

TEST_F(AnalysisTab, BetweenTheCursorsWithOneCursorSaysHowToSetTheSecond) {
  openOcclusionFile();
  const int first = widget<QScrollBar>(*window, "chartScrollBar").value();
  QTest::mouseClick(&widget<ChartCanvas>(*window, "chartCanvas"), Qt::LeftButton, {},
                    QPoint(20 + 2 * (250 - first), 100));
  widget<QTabWidget>(*window, "tabs").setCurrentIndex(tab);
  comboBox("intervalBox").setCurrentIndex(1);
  EXPECT_EQ(table("statsView").rowCount(), 0);
  ASSERT_NE(table("statsView").horizontalHeaderItem(0), nullptr);
  EXPECT_TRUE(table("statsView").horizontalHeaderItem(0)->text().contains(QStringLiteral("Shift+click")));
}

// The marks are offered by their labels: the occlusion's ends, and each interval on its own between
// the marks that bound it.
TEST_F(AnalysisTab, MarksAndIntervalsArePickedByTheirLabels) {
  openOcclusionFile({QStringLiteral("cuff on"), QStringLiteral("cuff off")});
  widget<QTabWidget>(*window, "tabs").setCurrentIndex(tab);

  EXPECT_TRUE(comboBox("inflatedBox").currentText().startsWith(QStringLiteral("cuff on  ")));
  EXPECT_TRUE(comboBox("releasedBox").currentText().startsWith(QStringLiteral("cuff off  ")));
  QComboBox &intervals = comboBox("intervalBox");
  QStringList named;
  for (int i = 2; i < intervals.count(); ++i) named << intervals.itemText(i);
  EXPECT_EQ(named, (QStringList{QString::fromUtf8("start – cuff on"), QString::fromUtf8("cuff on – cuff off"),
                                QString::fromUtf8("cuff off – end")}));
  intervals.setCurrentIndex(3);
  ASSERT_EQ(table("statsView").rowCount(), 1);
  EXPECT_EQ(cell("statsView", 0, 1), QStringLiteral("60.00"));
  EXPECT_EQ(cell("statsView", 0, 2), QStringLiteral("240.00"));
}
