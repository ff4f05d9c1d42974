/*
 * A grid widget that takes the geometry of painting and hit testing from cellRect, so the two
 * agree on where a cell lies. Mouse, keys and wheel end in select and setTopRow, which ignore rows
 * out of range or unchanged, store the new value, ask for a repaint and emit a signal. The
 * contents of a cell come from the cell painter, called during paintEvent.
 */
#include "view/draw_grid.h"

#include <qdrawutil.h>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
constexpr int GridLine = 1;
constexpr int Border = 2;  // the sunken frame around the cells
}  // namespace

DrawGrid::DrawGrid(const QList<int> &columnWidths, int rowCount, int rowHeight, QWidget *parent)
    : QWidget(parent), widths(columnWidths), rows(rowCount), rowHeight(rowHeight) {
  // Without a focus policy the widget would get no key presses, and the arrow keys would not move
  // the selection.
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

void DrawGrid::select(int col, int row) {
  if (row < 1 || row >= rows || col < 0 || col >= ColCount()) return;
  if (row == selectedRow && col == selectedCol) return;
  selectedRow = row;
  selectedCol = col;
  emit selectionChanged();
  update();
}

void DrawGrid::setTopRow(int row) {
  if (row < 1 || row >= rows || row == topRow) return;
  topRow = row;
  update();
  // Emitted after the new row is stored, so a slot may call setTopRow to put it back. That nested
  // call can't go on forever, since setting the present row returns early.
  emit topLeftChanged();
}

QRect DrawGrid::cellRect(int col, int row) const {
  if (col < 0 || col >= ColCount() || row < 0 || row >= rows) return {};
  int x = Border;
  // Each column adds its width and one grid line: with widths 50 and 60, column 1 starts at 2 + 50
  // + 1 = 53.
  for (int c = 0; c < col; ++c) x += widths[c] + GridLine;
  const int visibleIndex = row == 0 ? 0 : row - topRow + 1;
  if (visibleIndex < 0) return {};
  return QRect(x, Border + visibleIndex * (rowHeight + GridLine), widths[col], rowHeight);
}

QPoint DrawGrid::cellAt(QPoint pos) const {
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < ColCount(); ++col)
      if (cellRect(col, row).contains(pos)) return {col, row};
  return {-1, -1};
}

void DrawGrid::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  // Keeps the cells off the frame, which is drawn last.
  painter.setClipRect(rect().adjusted(Border, Border, -Border, -Border));
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < ColCount(); ++col) {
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
      // Whatever font, pen or clip the cell painter sets ends with its cell, and its drawing can't
      // spill into a neighbour.
      painter.save();
      painter.setClipRect(cell);
      if (cellPainter) cellPainter(painter, col, row, cell);
      painter.restore();
      painter.setPen(QColor(192, 192, 192));
      // The lines fall in the one-pixel gap that cellRect leaves to the right of and below each
      // cell.
      painter.drawLine(cell.right() + 1, cell.top(), cell.right() + 1, cell.bottom() + 1);
      painter.drawLine(cell.left(), cell.bottom() + 1, cell.right() + 1, cell.bottom() + 1);
    }
  }
  painter.setClipping(false);
  qDrawWinPanel(&painter, rect(), palette(), true);
}

void DrawGrid::mousePressEvent(QMouseEvent *event) {
  const QPoint cell = cellAt(event->position().toPoint());
  // The title row is 0 and a miss is -1, so neither changes the selection.
  if (cell.y() >= 1) select(cell.x(), cell.y());
}

void DrawGrid::keyPressEvent(QKeyEvent *event) {
  const int step = event->key() == Qt::Key_Down ? 1 : event->key() == Qt::Key_Up ? -1 : 0;
  // Other keys go to the base class, which lets a parent widget handle them.
  if (step == 0) return QWidget::keyPressEvent(event);
  // The bounds need at least one row below the title, or they would be in the wrong order for
  // clamp.
  const int row = std::clamp(selectedRow + step, 1, rows - 1);
  select(selectedCol, row);
  // Keep the selected row in view the way a grid does; the owner may pull the top row back.
  const int visibleRows = std::max(1, (height() - 2 * Border) / (rowHeight + GridLine) - 1);
  if (row >= topRow + visibleRows) setTopRow(row - visibleRows + 1);
  if (row < topRow) setTopRow(row);
}

void DrawGrid::wheelEvent(QWheelEvent *event) {
  // One event moves one row, whatever its angle.
  const int step = event->angleDelta().y() < 0 ? 1 : -1;
  setTopRow(std::clamp(topRow + step, 1, rows - 1));
}
