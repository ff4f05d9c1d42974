/*
 * Ties a grid widget to the device table. The constructor installs the cell painter and the answer
 * to scrolling; hiding and unhiding change the table, then repaint and park the selection.
 */
#include "view/monitoring_grid.h"

#include <QPainter>

#include "ble/device_table.h"
#include "view/cell_grid.h"
#include "view/monitoring_grid_cell.h"

MonitoringGrid::MonitoringGrid(CellGrid &grid, DeviceTable &table, QObject *parent)
    : QObject(parent), grid(grid), table(table) {
  // The grid's painter holds this object, which must therefore live as long as the grid paints.
  grid.setCellPainter(
      [this](QPainter &painter, int col, int row, const QRect &rect) { drawCell(painter, col, row, rect); });
  connect(&grid, &CellGrid::topLeftChanged, this, &MonitoringGrid::keepTopRow);
}

void MonitoringGrid::drawCell(QPainter &painter, int col, int row, const QRect &rect) const {
  const GridCell cell = describeMonitoringCell(table, col, row, grid.rowCount());
  if (cell.fill.isValid()) painter.fillRect(rect, cell.fill);
  if (cell.text.isEmpty()) return;
  QFont font = painter.font();
  font.setPointSizeF(cell.pointSize * grid.scale());
  font.setBold(cell.bold);
  painter.setFont(font);
  painter.setPen(cell.font);
  const QFontMetrics metrics(font);
  const QPoint origin = centredTextOrigin(rect, metrics.horizontalAdvance(cell.text), metrics.height());
  // drawText takes the baseline, so the ascent is added to the text's top.
  painter.drawText(origin.x(), origin.y() + metrics.ascent(), cell.text);
}

void MonitoringGrid::keepTopRow() {
  if (grid.firstShownRow() != 1) grid.setTopRow(1);
}

void MonitoringGrid::hideSelected() {
  // The last row stands for no selection. Any other row without a sensor hides nothing, but the
  // selection is still parked.
  if (grid.currentRow() == grid.rowCount() - 1) return;
  const int index = monitoringEntryForRow(table, grid.currentRow());
  if (index >= 0) {
    table.hide(index);
    grid.update();
  }
  parkSelection();
}

void MonitoringGrid::unhideAll() {
  table.unhideAll();
  parkSelection();
  grid.update();
}

void MonitoringGrid::parkSelection() {
  grid.select(0, grid.rowCount() - 1);
  grid.setTopRow(1);
}
