#pragma once

#include <QObject>

class DeviceTable;
class CellGrid;
class QPainter;
class QRect;

// The Monitoring tab's grid over the device table: draws its cells, keeps the top row at 1, and
// hides and unhides sensors. The grid holds no data of its own; every paint reads the table.
class MonitoringGrid : public QObject {
 public:
  MonitoringGrid(CellGrid &grid, DeviceTable &table, QObject *parent = nullptr);

  void drawCell(QPainter &painter, int col, int row, const QRect &rect) const;
  void keepTopRow();
  void hideSelected();
  void unhideAll();
  // Column 0, last row (nothing selected), top row 1.
  void parkSelection();

 private:
  CellGrid &grid;
  DeviceTable &table;
};
