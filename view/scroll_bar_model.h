#pragma once

// The chart's scroll bar as the view logic sees it: the position is the leftmost visible sample.
// The window's QScrollBar follows it.
struct ScrollBarModel {
  int maximum = 0;
  int position = 0;
  int singleStep = 1;  // arrow step
  bool visible = false;
};

// Arrow step by the size of the range: 1 below 20, 10 below 200, else 50.
constexpr int arrowStep(int maximum) {
  return maximum < 20 ? 1 : maximum < 200 ? 10 : 50;
}

// Makes a record reviewable: when it is longer than the chart, the bar spans it, sits at its end and
// is shown. Returns whether it did; a record that fits leaves the bar as it was.
inline bool setUpScrollBar(ScrollBarModel &bar, int dataLength, int chartPoints) {
  if (dataLength <= chartPoints) return false;
  bar.maximum = dataLength - chartPoints;
  bar.position = bar.maximum;
  bar.singleStep = arrowStep(bar.maximum);
  bar.visible = true;
  return true;
}

// Index of the leftmost visible sample of the detail chart. Following a running measurement the
// newest sample sits at the right edge; otherwise the scroll bar decides.
constexpr int firstVisible(bool following, int dataLength, int chartPoints, const ScrollBarModel &bar) {
  if (following) return dataLength - chartPoints > 0 ? dataLength - chartPoints : 0;
  return bar.visible ? bar.position : 0;
}
