/*
 * Draws a scalable grid of cells and handles its selection and scrolling. One scale factor,
 * derived from the widget's width, sets the cell geometry, and both painting and hit-testing take
 * their rectangles from the same function, so a click lands on the cell that is seen. Mouse, keys
 * and wheel go through the two setters, which check the row, ignore a change to the same value,
 * and repaint and signal only on a real change. The cells' contents come from a callback run
 * inside the paint.
 */
#include "view/cell_grid.h"

#include <qdrawutil.h>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
constexpr int GridLine = 1;
constexpr int Border = 2;  // the sunken frame around the cells

// The cells take the width left by the frame and the grid lines, which keep their pixel.
double scaleAt(int width, const QList<int> &widths, int designWidth) {
  // Columns of 50 and 100 have a design width of 156, of which 6 are frame and lines. At a width
  // of 306 the cells get 300 for their 150, a scale of 2. Narrower than designed, the scale stays
  // 1 and the cells are cut off.
  int cells = 0;
  for (int w : widths) cells += w;
  const int lines = designWidth - cells;
  return std::max(1.0, (width - lines) / static_cast<double>(cells));
}

}  // namespace

CellGrid::CellGrid(const QList<int> &columnWidths, int rowCount, int rowHeight, int shownRows,
                   QWidget *parent)
    : QWidget(parent), widths(columnWidths), rows(rowCount), rowHeight(rowHeight), shownRows(shownRows) {
  // Without a focus policy the widget would never receive the arrow keys.
  setFocusPolicy(Qt::StrongFocus);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // Makes layouts ask heightForWidth(), so the height grows along with the scaled rows.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

void CellGrid::select(int col, int row) {
  if (row < 1 || row >= rows || col < 0 || col >= columnCount()) return;
  if (row == selectedRow && col == selectedCol) return;
  selectedRow = row;
  selectedCol = col;
  emit selectionChanged();
  update();
}

void CellGrid::setTopRow(int row) {
  if (row < 1 || row >= rows || row == topRow) return;
  topRow = row;
  update();
  // Sent after topRow is set, so a listener may call setTopRow() again; a repeat of the same row
  // returns early, which ends such a chain.
  emit topLeftChanged();
}

QSize CellGrid::designSize() const {
  int width = 2 * Border;
  for (int w : widths) width += w + GridLine;
  // shownRows includes the title row.
  return {width, 2 * Border + shownRows * (rowHeight + GridLine)};
}

double CellGrid::scale() const {
  return scaleAt(width(), widths, designSize().width());
}

int CellGrid::heightForWidth(int width) const {
  const double s = scaleAt(width, widths, designSize().width());
  // Rounds the row height before multiplying, as cellRect() does, so that whole rows fill the
  // height exactly.
  return 2 * Border + shownRows * (qRound(rowHeight * s) + GridLine);
}

int CellGrid::scaledRowHeight() const {
  return qRound(rowHeight * scale());
}

QRect CellGrid::cellRect(int col, int row) const {
  if (col < 0 || col >= columnCount() || row < 0 || row >= rows) return {};
  const double s = scale();
  int x = Border;
  // Each column is rounded by itself, so positions must be summed from the rounded widths for
  // cells and grid lines to meet without gaps.
  for (int c = 0; c < col; ++c) x += qRound(widths[c] * s) + GridLine;
  const int visibleIndex = row == 0 ? 0 : row - topRow + 1;
  if (visibleIndex < 0) return {};
  const int height = scaledRowHeight();
  return QRect(x, Border + visibleIndex * (height + GridLine), qRound(widths[col] * s), height);
}

QPoint CellGrid::cellAt(QPoint pos) const {
  // Points on the frame or on a grid line belong to no cell. The title row can be returned, so
  // callers must check for it.
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < columnCount(); ++col)
      if (cellRect(col, row).contains(pos)) return {col, row};
  return {-1, -1};
}

void CellGrid::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  painter.setClipRect(rect().adjusted(Border, Border, -Border, -Border));
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < columnCount(); ++col) {
      const QRect cell = cellRect(col, row);
      if (cell.isEmpty() || cell.top() >= height()) continue;
      QColor fill = Qt::white;
      if (row == 0)
        fill = palette().color(QPalette::Button);
      else if (row == selectedRow)
        fill = palette().color(QPalette::Highlight);
      painter.fillRect(cell, fill);
      if (row == 0) qDrawShadeRect(&painter, cell, palette(), false);
      painter.setPen(row == selectedRow && row != 0 ? palette().color(QPalette::HighlightedText) : Qt::black);
      // The callback inherits the pen set above, and whatever it changes, clip included, is undone
      // before the grid lines are drawn.
      painter.save();
      painter.setClipRect(cell);
      if (cellPainter) cellPainter(painter, col, row, cell);
      painter.restore();
      painter.setPen(QColor(192, 192, 192));
      // QRect::right() is the last pixel inside the cell, so the line falls in the pixel reserved
      // beside it.
      painter.drawLine(cell.right() + 1, cell.top(), cell.right() + 1, cell.bottom() + 1);
      painter.drawLine(cell.left(), cell.bottom() + 1, cell.right() + 1, cell.bottom() + 1);
    }
  }
  // The frame lies in the border that the clip shut out.
  painter.setClipping(false);
  qDrawWinPanel(&painter, rect(), palette(), true);
}

void CellGrid::mousePressEvent(QMouseEvent *event) {
  const QPoint cell = cellAt(event->position().toPoint());
  if (cell.y() >= 1) select(cell.x(), cell.y());
}

void CellGrid::keyPressEvent(QKeyEvent *event) {
  const int step = event->key() == Qt::Key_Down ? 1 : event->key() == Qt::Key_Up ? -1 : 0;
  // Other keys go to the base class, which lets a parent handle them.
  if (step == 0) return QWidget::keyPressEvent(event);
  const int row = std::clamp(selectedRow + step, 1, rows - 1);
  select(selectedCol, row);
  // Keep the selected row in view the way a grid does; the owner may pull the top row back.
  const int visibleRows = std::max(1, (height() - 2 * Border) / (scaledRowHeight() + GridLine) - 1);
  // With 9 visible rows from row 1, stepping to row 10 moves the top to 2, which makes row 10 the
  // last one shown.
  if (row >= topRow + visibleRows) setTopRow(row - visibleRows + 1);
  if (row < topRow) setTopRow(row);
}

void CellGrid::wheelEvent(QWheelEvent *event) {
  // One row per wheel event, however large its angle.
  const int step = event->angleDelta().y() < 0 ? 1 : -1;
  setTopRow(std::clamp(topRow + step, 1, rows - 1));
}
