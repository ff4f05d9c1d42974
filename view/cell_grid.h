#pragma once

#include <QWidget>
#include <functional>

// An owner-drawn grid with one fixed title row, whole-row selection and no scroll bars. Every cell
// is drawn by `drawCell` after the grid has filled it (white, the highlight for the selected row,
// or the button face for the title row). Its size is that of `shownRows` rows at the given column
// widths and row height; given more width, it draws every cell larger in proportion.
class CellGrid : public QWidget {
  Q_OBJECT
 public:
  using CellPainter = std::function<void(QPainter &, int col, int row, const QRect &rect)>;

  CellGrid(const QList<int> &columnWidths, int rowCount, int rowHeight, int shownRows,
           QWidget *parent = nullptr);

  void setCellPainter(CellPainter painter) { cellPainter = std::move(painter); }
  int columnCount() const { return static_cast<int>(widths.size()); }
  int rowCount() const { return rows; }
  int currentRow() const { return selectedRow; }
  int currentColumn() const { return selectedCol; }
  int firstShownRow() const { return topRow; }
  // Selects a cell; rows below the title row only.
  void select(int col, int row);
  void setTopRow(int row);
  QRect cellRect(int col, int row) const;
  // How much larger than designed the cells are drawn, at least 1.
  double scale() const;
  // The cell at a point of the widget, or (-1, -1).
  QPoint cellAt(QPoint pos) const;

  QSize sizeHint() const override { return designSize(); }
  QSize minimumSizeHint() const override { return designSize(); }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 signals:
  void topLeftChanged();
  void selectionChanged();

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;

 private:
  QSize designSize() const;
  int scaledRowHeight() const;

  QList<int> widths;
  int rows;
  int rowHeight;
  int shownRows;
  int selectedRow = 1;
  int selectedCol = 0;
  int topRow = 1;
  CellPainter cellPainter;
};
