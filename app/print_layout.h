#pragma once

#include <QRect>
#include <QSize>

// Where a printout goes on the page: its heading across the top, `headingHeight` high, and under it the
// picture (the chart with its read-outs) as large as the rest of the page allows, proportions kept,
// centred across the page.
struct PrintPlacement {
  QRect heading;
  QRect picture;
  double scale = 0;  // the picture's size on the page over its size on the screen
};

PrintPlacement printPlacement(QSize picture, QSize page, int headingHeight);
