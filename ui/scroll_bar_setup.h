#pragma once

#include <optional>

// The chart's scroll bar after a measurement or upload ended: it reaches the newest data.
struct ScrollBarSetup {
  int maximum = 0;
  int position = 0;
  int singleStep = 1;  // step of the arrow buttons
  int pageStep = 1;    // step of a click in the trough: one screen of samples

  bool operator==(const ScrollBarSetup &) const = default;
};

// Nothing when the whole record fits across the chart.
std::optional<ScrollBarSetup> scrollBarAfterRecording(int dataLength, int chartPoints);
