/*
 * Decides what a monitoring cell says and how it looks, without painting it.
 * describeMonitoringCell answers the title row itself and otherwise finds the table entry through
 * monitoringEntryForRow and lets sensorCell fill in the column. Hiding a sensor uses the same row
 * lookup, so it acts on the sensor the operator sees in that row.
 */
#include "view/monitoring_grid_cell.h"

#include <QCoreApplication>
#include <QLocale>

#include "ble/device_table.h"
#include "data/acquisition.h"

namespace {

const QColor Red(255, 0, 0);
const QColor Yellow(255, 255, 0);
const QColor Lime(0, 255, 0);
const QColor Fuchsia(255, 0, 255);

QString title(int col) {
  switch (col) {
    case 0:
      return QCoreApplication::translate("MonitoringGrid", "DevID");
    case 1:
      return QCoreApplication::translate("MonitoringGrid", "Status");
    case 2:
      return QCoreApplication::translate("MonitoringGrid", "Batt[V]");
    case 3:
      return QCoreApplication::translate("MonitoringGrid", "Count");
    case 4:
      return QStringLiteral("StO2[%]");
    case 5:
      return QStringLiteral("TOHb[mM]");
  }
  return {};
}

// The reading with one decimal in the operator's own decimal separator.
QString voltText(float volts) {
  // asprintf writes a point whatever the locale, so the separator is swapped afterwards: 2.5
  // becomes "2,5" where a comma is used.
  return QString::asprintf("%3.1f", static_cast<double>(volts)).replace(u'.', QLocale().decimalPoint());
}

QColor batteryFill(float volts) {
  if (!(volts >= 2.5f)) return Red;  // also a reading that is not a number
  // The fill goes by the unrounded reading, so 2.58 is yellow although its text reads "2.6".
  if (volts < 2.6f) return Yellow;
  return Lime;
}

QString sto2ErrorText(int sto2) {
  // Several bits may be set, and the highest wins: 0x86 gives NG3. With none of the four set, as
  // in 0x80, the text is ERR.
  if (sto2 & 0x08) return QStringLiteral("NG4");
  if (sto2 & 0x04) return QStringLiteral("NG3");
  if (sto2 & 0x02) return QStringLiteral("NG2");
  if (sto2 & 0x01) return QStringLiteral("NG1");
  return QStringLiteral("ERR");
}

GridCell valueCell(const QString &text, const QColor &colour) {
  GridCell cell;
  cell.text = text;
  cell.font = colour;
  cell.bold = true;
  cell.pointSize = 14;
  return cell;
}

GridCell sensorCell(const SensorEntry &entry, int col) {
  GridCell cell;
  // This bit turns the value into a set of error bits, so column 4 shows a code instead of a
  // number and column 5 stays blank.
  const bool sto2Error = (entry.sto2 & 0x80) != 0;
  switch (col) {
    case 0:
      cell.text = entry.id.mid(DevicePrefixLength);
      break;
    case 1:
      cell.text = entry.measuring ? QCoreApplication::translate("MonitoringGrid", "RUN")
                                  : QCoreApplication::translate("MonitoringGrid", "WAIT");
      if (entry.measuring) cell.fill = Red;
      break;
    case 2:
      cell.text = voltText(entry.vbat);
      cell.fill = batteryFill(entry.vbat);
      break;
    case 3:
      // A sensor that has stopped still shows its count; NONE appears only for one that is waiting
      // with a count of zero.
      cell.text = entry.measuring || entry.count != 0 ? QString::number(entry.count)
                                                      : QCoreApplication::translate("MonitoringGrid", "NONE");
      break;
    case 4:
      if (!entry.measuring) break;
      if (!sto2Error) return valueCell(QString::number(entry.sto2), Fuchsia);
      cell.text = sto2ErrorText(entry.sto2);
      cell.fill = Yellow;
      break;
    case 5:
      // The integer holds hundredths and is padded to two digits, so 7 reads ".07".
      if (entry.measuring && !sto2Error) return valueCell(QString::asprintf(".%.2d", entry.tohb), Lime);
      break;
  }
  return cell;
}

}  // namespace

int monitoringEntryForRow(const DeviceTable &table, int row) {
  if (row < 1 || row > MonitoringSensorRows) return -1;
  int shown = 0;
  // The walk ends at the first unoccupied entry and leaves out the table's last one. Hidden
  // entries don't count, so the rows close up: with entry 1 hidden, row 2 shows entry 2.
  for (int index = 0; index < DeviceTableSize - 1 && table[index].occupied(); ++index) {
    if (table[index].hidden) continue;
    if (++shown == row) return index;
  }
  return -1;
}

GridCell describeMonitoringCell(const DeviceTable &table, int col, int row, int rowCount) {
  if (row >= rowCount - 2) return {};
  if (row == 0) {
    GridCell cell;
    cell.text = title(col);
    return cell;
  }
  const int index = monitoringEntryForRow(table, row);
  if (index < 0) return {};
  return sensorCell(table[index], col);
}

QPoint centredTextOrigin(const QRect &cell, int textWidth, int textHeight) {
  // A text of width 31 in a cell 100 wide starts 69 / 2 = 34 from its left edge. One that is too
  // wide starts left of the cell and overhangs on both sides.
  return {cell.left() + (cell.width() - textWidth) / 2, cell.top() + (cell.height() - textHeight) / 2};
}
