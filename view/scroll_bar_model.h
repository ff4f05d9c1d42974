#pragma once

#include "ui/scroll_bar_setup.h"

// The chart's scroll bar as the view logic sees it: the position is the leftmost visible sample.
// The window's QScrollBar follows it.
struct ScrollBarModel {
  int maximum = 0;
  int position = 0;
  int singleStep = 1;  // arrow step
  int pageStep = 1;    // trough step
  bool visible = false;

  // Spans, positions and shows the bar as a set-up says.
  void apply(const ScrollBarSetup &setup) {
    maximum = setup.maximum;
    position = setup.position;
    singleStep = setup.singleStep;
    pageStep = setup.pageStep;
    visible = true;
  }
};

// Index of the leftmost visible sample of the detail chart. Following a running measurement the
// newest sample sits at the right edge; otherwise the scroll bar decides.
constexpr int firstVisible(bool following, int dataLength, int chartPoints, const ScrollBarModel &bar) {
  if (following) return dataLength - chartPoints > 0 ? dataLength - chartPoints : 0;
  return bar.visible ? bar.position : 0;
}
