/*
 * Fits a stored window rectangle to the screens present now by comparing overlap areas, then
 * clamping.
 */
#include "app/window_placement.h"

#include <algorithm>

std::optional<QRect> placeOnScreens(const QRect &stored, const QList<QRect> &screens, QSize minimum) {
  const QRect wanted(stored.topLeft(), stored.size().expandedTo(minimum));
  const QRect *best = nullptr;
  qint64 bestArea = 0;
  for (const QRect &screen : screens) {
    const QRect common = screen.intersected(wanted);
    const qint64 area = qint64{common.width()} * common.height();
    if (area > bestArea) best = &screen, bestArea = area;
  }
  if (best == nullptr) return std::nullopt;
  const QSize size = wanted.size().boundedTo(best->size());
  // The size was bounded first, so the upper limit is not below the lower. On a screen 1920 wide
  // from 0, an 800 wide window stored at 1500 moves to 1120.
  const int left = std::clamp(wanted.left(), best->left(), best->left() + best->width() - size.width());
  const int top = std::clamp(wanted.top(), best->top(), best->top() + best->height() - size.height());
  return QRect(QPoint(left, top), size);
}
