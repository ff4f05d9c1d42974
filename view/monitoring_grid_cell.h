#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

class DeviceTable;

// What one cell of the monitoring grid draws. An empty text without a fill draws nothing.
struct GridCell {
  QString text;
  QColor fill;  // invalid: the cell keeps the colour the grid gave it
  QColor font = Qt::black;
  bool bold = false;
  int pointSize = 10;

  bool operator==(const GridCell &) const = default;
};

// Sensor rows 1 to 4 of the grid over table entries 0 to 8 that are not hidden, in table order.
inline constexpr int MonitoringSensorRows = 4;

// The table entry that sensor row `row` shows, or -1.
int monitoringEntryForRow(const DeviceTable &table, int row);

// The cell at column `col` (0..5) and row `row` of a grid with `rowCount` rows; row 0 holds the
// titles, and the last two rows are never drawn.
GridCell describeMonitoringCell(const DeviceTable &table, int col, int row, int rowCount);

// Top-left corner of a text of this size centred in the cell, halves truncated toward zero.
QPoint centredTextOrigin(const QRect &cell, int textWidth, int textHeight);
