#pragma once

#include <QWidget>
#include <functional>

// An owner-drawn grid with one fixed title row, whole-row selection and no scroll bars. Every cell
// is drawn by `drawCell` after the grid has filled it (white, the highlight for the selected row,
// or the button face for the title row).
class DrawGrid : public QWidget {
  Q_OBJECT
 public:
  using CellPainter = std::function<void(QPainter &, int col, int row, const QRect &rect)>;

  DrawGrid(const QList<int> &columnWidths, int rowCount, int rowHeight, QWidget *parent = nullptr);

  void setCellPainter(CellPainter painter) { cellPainter = std::move(painter); }
  int ColCount() const { return static_cast<int>(widths.size()); }
  int RowCount() const { return rows; }
  int Row() const { return selectedRow; }
  int Col() const { return selectedCol; }
  int TopRow() const { return topRow; }
  // Selects a cell; rows below the title row only.
  void select(int col, int row);
  void setTopRow(int row);
  QRect cellRect(int col, int row) const;
  // The cell at a point of the widget, or (-1, -1).
  QPoint cellAt(QPoint pos) const;

 signals:
  void topLeftChanged();
  void selectionChanged();

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;

 private:
  QList<int> widths;
  int rows;
  int rowHeight;
  int selectedRow = 1;
  int selectedCol = 0;
  int topRow = 1;
  CellPainter cellPainter;
};
