#include "ui/scroll_bar_setup.h"

std::optional<ScrollBarSetup> scrollBarAfterRecording(int dataLength, int chartPoints) {
  if (dataLength <= chartPoints) return std::nullopt;
  ScrollBarSetup setup;
  setup.maximum = dataLength - chartPoints;
  setup.position = setup.maximum;
  setup.singleStep = setup.maximum < 20 ? 1 : setup.maximum < 200 ? 10 : 50;
  setup.pageStep = chartPoints > 0 ? chartPoints : 1;
  return setup;
}
