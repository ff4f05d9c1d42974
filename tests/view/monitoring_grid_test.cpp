/*
 * Tests the Monitoring tab on two levels: the cell descriptions worked out from a device table,
 * and the live window running on a fake platform. The description tests report sensors into a
 * DeviceTable and compare what describeMonitoringCell returns for a column and row. The window
 * tests share a fixture that fills the program's table, shows the window and switches to the tab.
 * They then click, send events or end scans, and read the result back from the grid, the table and
 * the fake's counters.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "app/main_window.h"
#include "ble/device_table.h"
#include "ble/discovery_cycle.h"
#include "support/named_widget.h"
#include "support/status_advertisement.h"
#include "support/window_on_fake_platform.h"
#include "view/cell_grid.h"
#include "view/monitoring_grid_cell.h"

namespace {

// Row 0 holds the titles, rows 1 to 4 the sensors, and row 6, the last, is where the selection is
// parked.
constexpr int GridRows = 7;
const QColor Red(255, 0, 0), Yellow(255, 255, 0), Lime(0, 255, 0), Fuchsia(255, 0, 255);

// Pads the key to three digits, so 1 gives "Rk730-000000-001". The DevID column shows this without
// its "Rk730-" part.
QString sensorName(int key) {
  return QStringLiteral("Rk730-000000-%1").arg(key, 3, 10, QChar(u'0'));
}

// Top bit of the status word. The battery reading shares the word in its lower bits, so Measuring
// | 800 is a measuring sensor whose battery reads 800.
constexpr uint16_t Measuring = 0x8000;

// One sensor in a fresh table, with this status word and bytes.
DeviceTable oneSensor(uint16_t status, uint8_t sto2 = 0, uint8_t tohb = 0, uint32_t count = 0) {
  DeviceTable table;
  table.report(sensorName(1), true, withStatus(status, sto2, tohb, count));
  return table;
}

// 0x0300 leaves the measuring bit clear and gives a battery reading of 768, so these sensors wait
// and have a lime battery cell.
DeviceTable sensorsWithKeys(std::initializer_list<int> keys) {
  DeviceTable table;
  for (int key : keys) table.report(sensorName(key), true, withStatus(0x0300));
  return table;
}

// A cell as the operator sees it: plain text is 10 pt black, values 14 pt bold in colour.
GridCell drawn(const QString &text, const QColor &fill, const QColor &font, bool bold, int pointSize) {
  GridCell cell;
  cell.text = text;
  cell.fill = fill;
  cell.font = font;
  cell.bold = bold;
  cell.pointSize = pointSize;
  return cell;
}
// An invalid QColor as the fill leaves the cell in the grid's own colour.
GridCell plain(const QString &text, const QColor &fill = QColor()) {
  return drawn(text, fill, Qt::black, false, 10);
}
GridCell value(const QString &text, const QColor &colour) {
  return drawn(text, QColor(), colour, true, 14);
}

// Skips the title row and returns six texts, one for each row from 1 to 6. Rows without a sensor
// give empty strings, so the expected lists must hold those too.
QStringList idColumn(const DeviceTable &table) {
  QStringList ids;
  for (int row = 1; row < GridRows; ++row) ids << describeMonitoringCell(table, 0, row, GridRows).text;
  return ids;
}

}  // namespace

// The table is empty here: the titles don't depend on any sensor being present.
TEST(MonitoringGridCell, TitleRow) {
  const DeviceTable table;
  const QStringList titles = {"DevID", "Status", "Batt[V]", "Count", "StO2[%]", "TOHb[mM]"};
  for (int col = 0; col < titles.size(); ++col)
    EXPECT_EQ(describeMonitoringCell(table, col, 0, GridRows), plain(titles[col])) << col;
}

TEST(MonitoringGridCell, BatteryThresholdsOnTheStoredReading) {
  struct Case {
    uint16_t reading;
    QString text;
    QColor fill;
  };
  // The colour follows the raw reading, not the rounded text: 711 and 712 both read "2.5" but are
  // red and yellow, and 739 and 740 both read "2.6" but are yellow and lime.
  const Case cases[] = {
      {0, "0.0", Red},      {711, "2.5", Red},  {712, "2.5", Yellow},
      {739, "2.6", Yellow}, {740, "2.6", Lime}, {1023, "3.6", Lime},
  };
  for (const Case &c : cases) {
    const DeviceTable table = oneSensor(c.reading);
    EXPECT_EQ(describeMonitoringCell(table, 2, 1, GridRows), plain(c.text, c.fill)) << c.reading;
  }
}

TEST(MonitoringGridCell, MeasuringSensorShowsItsValuesOrErrors) {
  struct Case {
    uint8_t sto2, tohb;
    GridCell sto2Cell, tohbCell;
  };
  // Bit 7 of the StO2 byte marks an error, which also blanks the TOHb cell although 50 was sent.
  // The highest of the four low bits names the error: 0x8A has bits 3 and 1 set and gives NG4,
  // 0x86 has bits 2 and 1 and gives NG3. With none of them set, as in 0xF0, the text is ERR. TOHb
  // is padded to two digits, so 7 reads ".07" and 123 reads ".123".
  const Case cases[] = {
      {65, 7, value("65", Fuchsia), value(".07", Lime)},
      {0, 0, value("0", Fuchsia), value(".00", Lime)},
      {127, 123, value("127", Fuchsia), value(".123", Lime)},
      {0x8A, 50, plain("NG4", Yellow), {}},
      {0x84, 50, plain("NG3", Yellow), {}},
      {0x86, 50, plain("NG3", Yellow), {}},
      {0x82, 50, plain("NG2", Yellow), {}},
      {0x81, 50, plain("NG1", Yellow), {}},
      {0x80, 50, plain("ERR", Yellow), {}},
      {0xF0, 50, plain("ERR", Yellow), {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.sto2);
    const DeviceTable table = oneSensor(Measuring | 800, c.sto2, c.tohb, 0);
    EXPECT_EQ(describeMonitoringCell(table, 0, 1, GridRows), plain("000000-001"));
    EXPECT_EQ(describeMonitoringCell(table, 1, 1, GridRows), plain("RUN", Red));
    EXPECT_EQ(describeMonitoringCell(table, 3, 1, GridRows), plain("0"))
        << "a measuring sensor shows count 0";
    EXPECT_EQ(describeMonitoringCell(table, 4, 1, GridRows), c.sto2Cell);
    EXPECT_EQ(describeMonitoringCell(table, 5, 1, GridRows), c.tohbCell);
  }
}

TEST(MonitoringGridCell, WaitingSensorShowsNoValues) {
  for (uint32_t count : {0u, 1234u}) {
    // The value bytes are not zero on purpose: the two empty cells must come from the clear
    // measuring bit, not from missing values.
    const DeviceTable table = oneSensor(800, 65, 7, count);
    EXPECT_EQ(describeMonitoringCell(table, 1, 1, GridRows), plain("WAIT"));
    // A zero count reads "NONE" while waiting but "0" while measuring.
    EXPECT_EQ(describeMonitoringCell(table, 3, 1, GridRows), plain(count ? "1234" : "NONE"));
    EXPECT_EQ(describeMonitoringCell(table, 4, 1, GridRows), GridCell());
    EXPECT_EQ(describeMonitoringCell(table, 5, 1, GridRows), GridCell());
  }
}

TEST(MonitoringGridCell, FourRowsOfTheVisibleSensorsAmongTheFirstNine) {
  DeviceTable table = sensorsWithKeys({10, 20, 30, 40, 50});
  EXPECT_EQ(idColumn(table), (QStringList{"000000-010", "000000-020", "000000-030", "000000-040", "", ""}));

  // hide() takes an index into the table, not a grid row. Index 1 is sensor 020; the rows below
  // close up and 050 gets the fourth row.
  table.hide(1);
  EXPECT_EQ(idColumn(table), (QStringList{"000000-010", "000000-030", "000000-040", "000000-050", "", ""}));

  DeviceTable full = sensorsWithKeys({10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
  // Hiding entries 0 to 5 leaves 6 to 9. Entry 9 lies beyond the first nine, so three rows are
  // filled and the fourth stays empty though a visible sensor is left.
  for (int i = 0; i < 6; ++i) full.hide(i);
  EXPECT_EQ(idColumn(full), (QStringList{"000000-070", "000000-080", "000000-090", "", "", ""}))
      << "entry 9 is never shown";
  EXPECT_EQ(monitoringEntryForRow(full, 4), -1);
  for (int col = 0; col < 6; ++col) EXPECT_EQ(describeMonitoringCell(table, col, 5, GridRows), GridCell());
}

TEST(MonitoringGridCell, TextIsCentredWithHalvesTruncatedTowardZero) {
  const QRect cell(10, 20, 100, 30);
  // The spare room is 59 by 17, whose halves 29.5 and 8.5 become 29 and 8.
  EXPECT_EQ(centredTextOrigin(cell, 41, 13), QPoint(39, 28));
  // Text larger than its cell gives a spare room of -3 both ways. Half of it is -1.5 and becomes
  // -1; rounding down would give -2 and the point (8, 18).
  EXPECT_EQ(centredTextOrigin(cell, 103, 33), QPoint(9, 19));
}

namespace {

// Starts each test with five visible waiting sensors at table indexes 0 to 4 and the Monitoring
// tab in front.
class MonitoringTab : public WindowOnFakePlatform {
 protected:
  void SetUp() override {
    // Must come first, as the lines after it already use program and window.
    WindowOnFakePlatform::SetUp();
    for (int key : {10, 20, 30, 40, 50}) program->devices().report(sensorName(key), true, withStatus(0x0300));
    window->show();
    // Switching to the tab is what starts the first scan, so every test begins with one scan
    // counted.
    widget<QTabWidget>(*window, "tabs").setCurrentIndex(1);
    grid = &widget<CellGrid>(*window, "monitoringGrid");
  }

  // Asks the grid for the cell's place at the time of the click, so it also works after the grid
  // has grown.
  void clickRow(int row) { QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(0, row).center()); }
  // The flags come in table order, which differs from the grid's rows once a sensor is hidden.
  QList<bool> hiddenFlags() const {
    QList<bool> flags;
    for (int i = 0; i < 5; ++i) flags << program->devices()[i].hidden;
    return flags;
  }

  // Points to a widget found in the window; the fixture does not own it.
  CellGrid *grid = nullptr;
};

}  // namespace

TEST_F(MonitoringTab, TabSwitchParksTheSelectionAndScans) {
  EXPECT_EQ(grid->currentRow(), GridRows - 1);
  EXPECT_EQ(grid->currentColumn(), 0);
  EXPECT_EQ(grid->firstShownRow(), 1);
  EXPECT_EQ(platform.scansStarted, 1);
  EXPECT_TRUE(program->discovery()->watchdog().isActive());
}

TEST_F(MonitoringTab, WindowRunsTheScanCycleWhileTheTabIsShown) {
  FakeDevice sensor("Rk730-000000-005", true);
  // Key 5 is lower than those of the five sensors already present, and the new sensor takes index
  // 0 ahead of them.
  platform.events->deviceDiscovered(sensor, withStatus(0x8300, 70, 40, 12));
  EXPECT_EQ(program->devices()[0].id, "Rk730-000000-005");
  EXPECT_EQ(describeMonitoringCell(program->devices(), 1, 1, GridRows).text, "RUN");

  // Ending a scan also drops the sensors that were not seen during it, which here are the five
  // from SetUp.
  platform.endScan();
  EXPECT_EQ(platform.scansStarted, 2) << "the next scan follows the 5-s scan at once";
  EXPECT_EQ(program->devices().occupiedCount(), 1) << "the five sensors not seen are gone";
  // Fires the watchdog by name instead of waiting for it. The running scan is then cancelled and a
  // new one started, with the watchdog active again.
  ASSERT_TRUE(QMetaObject::invokeMethod(&program->discovery()->watchdog(), "timeout"));
  EXPECT_EQ(platform.cancels, 1);
  EXPECT_EQ(platform.scansStarted, 3);
  EXPECT_TRUE(program->discovery()->watchdog().isActive());

  // Leaving the tab does not undo the scan that is running. Its end is awaited, and then no
  // further scan follows.
  widget<QTabWidget>(*window, "tabs").setCurrentIndex(0);
  platform.endScan();
  EXPECT_EQ(platform.scansStarted, 3) << "nothing starts on the Measurement tab";
  EXPECT_TRUE(widget<QPushButton>(*window, "startButton").isEnabled());
}

TEST_F(MonitoringTab, HideTheSelectedSensorThenUnhideAll) {
  // The selection is still parked in the last row, which holds no sensor, so the button changes
  // nothing.
  widget<QPushButton>(*window, "hideButton").click();
  EXPECT_EQ(hiddenFlags(), (QList<bool>{false, false, false, false, false})) << "nothing selected";

  // Row 2 shows table entry 1. Once it is hidden, sensor 050 moves up into row 4.
  clickRow(2);
  ASSERT_EQ(grid->currentRow(), 2);
  widget<QPushButton>(*window, "hideButton").click();
  EXPECT_EQ(hiddenFlags(), (QList<bool>{false, true, false, false, false}));
  EXPECT_EQ(grid->currentRow(), GridRows - 1) << "selection parked";
  EXPECT_EQ(describeMonitoringCell(program->devices(), 0, 4, GridRows).text, "000000-050");

  clickRow(1);
  widget<QPushButton>(*window, "hideButton").click();
  EXPECT_EQ(hiddenFlags(), (QList<bool>{true, true, false, false, false}));

  // Unhiding ignores which row is selected: it clears all the flags and parks the selection again.
  clickRow(3);
  widget<QPushButton>(*window, "unhideButton").click();
  EXPECT_EQ(hiddenFlags(), (QList<bool>{false, false, false, false, false}));
  EXPECT_EQ(grid->currentRow(), GridRows - 1);
  EXPECT_EQ(grid->currentColumn(), 0);
}

// On a large screen the grid takes two thirds of the tab's width and draws its cells larger in
// proportion; on a small one it keeps the size it was designed at.
TEST_F(MonitoringTab, GridGrowsWithTheWindow) {
  window->resize(1008, 560);
  // The layout has to be processed before the grid's new size can be read.
  QCoreApplication::processEvents();
  EXPECT_EQ(grid->width(), grid->minimumSizeHint().width());
  EXPECT_EQ(grid->cellRect(0, 1).height(), 30);
  window->resize(1900, 1000);
  QCoreApplication::processEvents();
  EXPECT_GT(grid->width(), 1100);
  EXPECT_NEAR(grid->cellRect(5, 4).right(), grid->width(), 8) << "the columns fill the grid";
  EXPECT_GT(grid->cellRect(0, 1).height(), 50);
  EXPECT_GE(grid->height(), grid->cellRect(5, 4).bottom()) << "every sensor row is shown";
  clickRow(3);
  EXPECT_EQ(grid->currentRow(), 3) << "a click finds the larger cell";
}

TEST_F(MonitoringTab, SensorRowsNeverScroll) {
  // Row 4 is the last sensor row, so the keys push the selection beyond the sensors, where a view
  // that follows its current row could scroll.
  clickRow(4);
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->firstShownRow(), 1);
  }
  // A wheel turn of -120 is one ordinary notch downwards, sent straight to the grid.
  QWheelEvent wheel(QPointF(20, 60), grid->mapToGlobal(QPointF(20, 60)), {}, QPoint(0, -120), Qt::NoButton,
                    {}, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(grid, &wheel);
  EXPECT_EQ(grid->firstShownRow(), 1);
}

TEST_F(MonitoringTab, GridDrawsTheCellsItDescribes) {
  // Reporting a known name updates its entry, so the sensors keep their rows. Battery readings 700
  // and 730 give red and yellow; row 4 keeps 768 and is lime.
  program->devices().report(sensorName(10), true, withStatus(Measuring | 700, 65, 7, 5));
  program->devices().report(sensorName(20), true, withStatus(Measuring | 730, 0x8A, 7, 310));
  program->devices().report(sensorName(30), true, withStatus(800, 0, 0, 1234));
  clickRow(3);
  grid->repaint();
  const QImage image = grid->grab().toImage();
  // Saves a picture of the window when the variable names a file; the checks below don't depend on
  // it.
  if (const QByteArray out = qgetenv("KELVRA_SCREENSHOT"); !out.isEmpty())
    window->grab().save(QString::fromLocal8Bit(out));
  auto cornerOf = [&](int col, int row) {
    // Two pixels inside the corner is clear of the centred text, so the colour read is the cell's
    // fill.
    return image.pixelColor(grid->cellRect(col, row).topLeft() + QPoint(2, 2));
  };
  EXPECT_EQ(cornerOf(1, 1), Red) << "RUN";
  EXPECT_EQ(cornerOf(2, 1), Red) << "battery below 2.5 V";
  EXPECT_EQ(cornerOf(2, 2), Yellow);
  EXPECT_EQ(cornerOf(4, 2), Yellow) << "NG4";
  EXPECT_EQ(cornerOf(2, 4), Lime);
  EXPECT_EQ(cornerOf(1, 4), QColor(Qt::white)) << "WAIT keeps the grid's colour";
  // Sensor 030 waits and would have no fill of its own; the selection colours its row.
  EXPECT_EQ(cornerOf(1, 3), grid->palette().color(QPalette::Highlight)) << "the selected row";
}
