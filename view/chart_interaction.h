#pragma once

#include <Qt>
#include <functional>

#include "data/recording.h"
#include "data/view_state.h"
#include "view/scroll_bar_model.h"

// The chart's mouse and scroll-bar behaviour: drag to scroll two pixels per sample, leaving and
// resuming follow mode during a measurement, the click cursor and the double-click overview. It
// works on the store, the view state and a scroll-bar model; the window mirrors the model into its
// real scroll bar and repaints when asked.
class ChartInteraction {
 public:
  ChartInteraction(Recording &store, ViewState &view, ScrollBarModel &bar, std::function<void()> repaint);

  // The press position of the last left-button press and how the drag since then is going.
  int DownX = 0, DownY = 0;
  int DownPos = 0;       // scroll-bar position at that press
  int DragState = 0;     // -1 direction not yet decided, 0 horizontal, 1 vertical
  bool Dragged = false;  // moved more than 5 pixels since the press

  void PaintBox1MouseDown(Qt::MouseButton button, int x, int y);
  void PaintBox1MouseMove(bool leftHeld, int x, int y);
  // `chartWidth` is the width of the chart area.
  void PaintBox1MouseUp(Qt::MouseButton button, int x, int y, int chartWidth);
  void PaintBox1DblClick();
  // The bar was moved, by the operator or by setScrollPosition.
  void ScrollBar1Change();
  // Moves the bar as the operator would; a change runs ScrollBar1Change.
  void setScrollPosition(int position);
  // Highlights the next channel; returns the button caption "CH1" or "CH2".
  QString CHselButtonClick();

 private:
  void leaveFollowMode(int x, int y, int c);
  void resumeFollowMode(int x, int y);

  Recording &store;
  ViewState &view;
  ScrollBarModel &bar;
  std::function<void()> repaint;
};
