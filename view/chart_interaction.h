#pragma once

#include <Qt>
#include <functional>
#include <optional>

#include "data/activity.h"
#include "data/recording.h"
#include "data/view_state.h"
#include "data/view_zoom.h"
#include "view/scroll_bar_model.h"
#include "view/time_grid.h"

// A move of the cursor from the keyboard.
enum class CursorMove { SampleBack, SampleForward, ScreenBack, ScreenForward, Start, End };

// The chart's mouse and scroll-bar behaviour: drag to scroll two pixels per sample, leaving and
// resuming follow mode during a measurement, the click cursor and the double-click overview. It
// reads the store and changes the chart's view state and scroll-bar model; the chart controller
// pushes the model into the window's scroll bar and repaints when asked.
class ChartInteraction {
 public:
  ChartInteraction(const Recording &store, const MeasurementActivity &activity, ViewState &view,
                   ScrollBarModel &bar, std::function<void()> repaint);

  // The press position of the last left-button press and how the drag since then is going.
  int downX = 0, downY = 0;
  int downPosition = 0;  // scroll-bar position at that press
  enum class DragDirection { Undecided, Horizontal, Vertical };
  DragDirection direction = DragDirection::Horizontal;  // of the drag since the press
  bool dragged = false;                                 // moved more than 5 pixels since the press

  void press(Qt::MouseButton button, int x, int y);
  void drag(bool leftHeld, int x, int y);
  // `chartWidth` is the width of the chart area; a click with shift held sets the second cursor. True
  // for a click on the overview: unless a double-click follows, the window shows the detail chart
  // there (showDetailAt).
  bool release(Qt::MouseButton button, int x, int y, int chartWidth, bool shift = false);
  void toggleOverview();
  // Leaves the overview for the detail chart centred on sample `index`.
  void showDetailAt(int index);
  // The bar was moved, by the operator or by setScrollPosition.
  void onScrolled();
  // Moves the bar as the operator would; a change runs onScrolled.
  void setScrollPosition(int position);
  // The plot's width changed (view.chartPoints): a record under review, or scrolled back in a
  // measurement, gets the scroll-bar set-up again, its position kept at the end when it was there.
  // When the record fits, the bar goes and a measurement follows its newest data again.
  void fitScrollBar();
  // Moves the cursor of a record under review and scrolls the detail chart to it, leaving the
  // overview; without a cursor, the move starts from the leftmost sample shown. Nothing during a measurement.
  void moveCursor(CursorMove move);
  // Highlights the next channel; returns the button caption "CH1" or "CH2".
  QString switchChannel();

  // The zoom of the time axis and the jumps (chart_navigation.cpp). A zoom keeps sample `anchor` in
  // its place across the chart, without one the cursor, or else the middle of the chart; from the
  // overview it shows the detail chart there. A running measurement that is followed stays
  // followed. Nothing during an upload.
  void zoom(view_zoom::Step step, int intervalMs, std::optional<int> anchor = std::nullopt);
  // Shows sample `index` in the middle of the detail chart with the cursor on it, leaving the
  // overview; nothing during a measurement.
  void jumpTo(int index);
  // The wheel without Ctrl: `steps` of the scroll bar's arrow, positive towards older samples.
  void scrollSteps(int steps);
  // The detail chart's time scale as it is drawn now.
  DetailScale scale() const;

 private:
  void leaveFollowMode(int x, int y, int c);
  // The detail chart at `span` samples across from `first`, the scroll bar fitted to it.
  void showSpan(int span, int first);
  void resumeFollowMode(int x, int y);

  bool doubleClicked = false;  // the press under way is a double-click's second
  const Recording &store;
  const MeasurementActivity &activity;
  ViewState &view;
  ScrollBarModel &bar;
  std::function<void()> repaint;
};
