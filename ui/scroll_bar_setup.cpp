#include "ui/scroll_bar_setup.h"

std::optional<ScrollBarSetup> scrollBarAfterRecording(int dataLength, int chartPoints) {
  if (dataLength <= chartPoints) return std::nullopt;
  ScrollBarSetup setup;
  setup.Max = dataLength - chartPoints;
  setup.Position = setup.Max;
  setup.SmallChange = setup.Max < 20 ? 1 : setup.Max < 200 ? 10 : 50;
  setup.LargeChange = chartPoints > 0 ? chartPoints : 1;
  return setup;
}
