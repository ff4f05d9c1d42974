/*
 * Works out where the heading and the scaled picture go on a printed page, from sizes alone.
 */
#include "app/print_layout.h"

#include <algorithm>
#include <cmath>

PrintPlacement printPlacement(QSize picture, QSize page, int headingHeight) {
  PrintPlacement placement;
  placement.heading = QRect(0, 0, page.width(), headingHeight);
  const QSize room(page.width(), page.height() - headingHeight);
  // With no picture, or a heading that fills the page, the scale stays 0 and the picture's
  // rectangle empty.
  if (picture.isEmpty() || room.isEmpty()) return placement;
  // A picture of 800 x 600 on a page of 1000 x 1000 with a heading of 100 has room for 1000 x 900.
  // The ratios are 1.25 and 1.5; the smaller gives 1000 x 750, placed at (0, 100).
  placement.scale = std::min(static_cast<double>(room.width()) / picture.width(),
                             static_cast<double>(room.height()) / picture.height());
  const QSize size(static_cast<int>(std::floor(placement.scale * picture.width())),
                   static_cast<int>(std::floor(placement.scale * picture.height())));
  placement.picture = QRect(QPoint((page.width() - size.width()) / 2, headingHeight), size);
  return placement;
}
