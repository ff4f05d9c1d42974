#include "ui/scroll_bar_setup.h"

#include <algorithm>

std::optional<ScrollBarSetup> scrollBarAfterRecording(int dataLength, int chartPoints) {
  if (dataLength <= chartPoints) return std::nullopt;
  ScrollBarSetup setup;
  setup.maximum = dataLength - chartPoints;
  setup.position = setup.maximum;
  // A chart zoomed out to hours steps by a fortieth of itself, not by a few seconds.
  setup.singleStep = setup.maximum < 20 ? 1 : setup.maximum < 200 ? 10 : std::max(50, chartPoints / 40);
  setup.pageStep = chartPoints > 0 ? chartPoints : 1;
  return setup;
}
