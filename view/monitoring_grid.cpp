#include "view/monitoring_grid.h"

#include <QPainter>

#include "ble/device_table.h"
#include "view/draw_grid.h"
#include "view/monitoring_grid_cell.h"

MonitoringGrid::MonitoringGrid(DrawGrid &grid, DeviceTable &table, QObject *parent)
    : QObject(parent), grid(grid), table(table) {
  grid.setCellPainter([this](QPainter &painter, int col, int row, const QRect &rect) {
    DrawGrid1DrawCell(painter, col, row, rect);
  });
  connect(&grid, &DrawGrid::topLeftChanged, this, &MonitoringGrid::DrawGrid1TopLeftChanged);
}

void MonitoringGrid::DrawGrid1DrawCell(QPainter &painter, int col, int row, const QRect &rect) const {
  const GridCell cell = describeMonitoringCell(table, col, row, grid.RowCount());
  if (cell.fill.isValid()) painter.fillRect(rect, cell.fill);
  if (cell.text.isEmpty()) return;
  QFont font = painter.font();
  font.setPointSize(cell.pointSize);
  font.setBold(cell.bold);
  painter.setFont(font);
  painter.setPen(cell.font);
  const QFontMetrics metrics(font);
  const QPoint origin = centredTextOrigin(rect, metrics.horizontalAdvance(cell.text), metrics.height());
  painter.drawText(origin.x(), origin.y() + metrics.ascent(), cell.text);
}

void MonitoringGrid::DrawGrid1TopLeftChanged() {
  if (grid.TopRow() != 1) grid.setTopRow(1);
}

void MonitoringGrid::HideButtonClick() {
  if (grid.Row() == grid.RowCount() - 1) return;
  const int index = monitoringEntryForRow(table, grid.Row());
  if (index >= 0) {
    table.hide(index);
    grid.update();
  }
  parkSelection();
}

void MonitoringGrid::HideCancelButtonClick() {
  table.unhideAll();
  parkSelection();
  grid.update();
}

void MonitoringGrid::parkSelection() {
  grid.select(0, grid.RowCount() - 1);
  grid.setTopRow(1);
}
