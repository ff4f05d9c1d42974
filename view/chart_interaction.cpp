/*
 * Turns mouse, keyboard and scroll-bar input into changes of the shared view state and scroll-bar
 * model, then asks for a repaint through the callback. A left press stores the anchor that drags
 * and the release measure from, so it must come first; toggleOverview belongs between a
 * double-click's second press and its release. While a measurement is followed the bar is hidden,
 * and scrolledBack marks that older samples are being looked at instead. fitScrollBar and
 * switchChannel change state without repainting, so that is left to their caller.
 */
#include "view/chart_interaction.h"

#include <QString>
#include <algorithm>
#include <cstdlib>

namespace {
constexpr int DragThreshold = 5;  // pixels a press may move and still be a click
constexpr int ChartLeft = 20;     // left edge of the plot

// The sample a key moves the cursor to from `from`, before it is held inside the record.
int cursorTarget(CursorMove move, int from, int screen, int length) {
  switch (move) {
    case CursorMove::SampleBack:
      return from - 1;
    case CursorMove::SampleForward:
      return from + 1;
    case CursorMove::ScreenBack:
      return from - screen;
    case CursorMove::ScreenForward:
      return from + screen;
    case CursorMove::Start:
      return 0;
    case CursorMove::End:
      return length - 1;
  }
  return from;
}
}  // namespace

ChartInteraction::ChartInteraction(const Recording &store, const MeasurementActivity &activity,
                                   ViewState &view, ScrollBarModel &bar, std::function<void()> repaint)
    : store(store), activity(activity), view(view), bar(bar), repaint(std::move(repaint)) {}

void ChartInteraction::press(Qt::MouseButton button, int x, int y) {
  if (button != Qt::LeftButton) {
    if (view.cursorIndex != -1 || view.secondCursorIndex != -1) {
      view.clearCursors();
      repaint();
    }
    return;
  }
  downX = x;
  downY = y;
  downPosition = bar.position;
  direction = DragDirection::Undecided;
  dragged = false;
  doubleClicked = false;
}

void ChartInteraction::drag(bool leftHeld, int x, int y) {
  const int dx = x - downX, dy = y - downY;
  if (dx == 0 && dy == 0 && direction == DragDirection::Undecided) return;
  // The direction is decided once and then kept for the drag. A tie counts as vertical, so moving
  // 6 right and 6 down does not scroll.
  if (direction == DragDirection::Undecided &&
      (std::abs(dx) > DragThreshold || std::abs(dy) > DragThreshold)) {
    dragged = true;
    direction = std::abs(dy) >= std::abs(dx) ? DragDirection::Vertical : DragDirection::Horizontal;
  }
  if (!leftHeld || direction != DragDirection::Horizontal) return;
  const int c = scale().samplesFor(dx);  // dragging right shows older samples

  if (bar.visible) {
    // Counted from the press position, not from the last move, so rounding does not add up:
    // pressed at 300 and dragged 40 samples to the right gives 260.
    int p = downPosition - c;
    if (p < 0) {
      p = 0;
    } else if (p > bar.maximum) {
      p = bar.maximum;
      // This hides the bar, so when setScrollPosition runs below, onScrolled returns early and the
      // cursor stays.
      if (view.scrolledBack) resumeFollowMode(x, y);
    }
    if (p != bar.position) setScrollPosition(p);
    return;
  }
  if (!activity.measuring() || view.scrolledBack || view.overviewMode || dx <= 0) return;
  if (store.length() > view.chartPoints) leaveFollowMode(x, y, c);
  repaint();
}

// Restarts the drag at this point, so the threshold has to be passed again before it scrolls. The
// set-up is dereferenced untested, which relies on the caller having checked that the record is
// longer than the chart. With a maximum of 900 and a c of 30 the position becomes 870.
void ChartInteraction::leaveFollowMode(int x, int y, int c) {
  downX = x;
  downY = y;
  direction = DragDirection::Undecided;
  view.scrolledBack = true;
  bar.apply(*scrollBarAfterRecording(store.length(), view.chartPoints));
  bar.position = c < bar.maximum ? bar.maximum - c : 0;
  downPosition = bar.position;
}

void ChartInteraction::resumeFollowMode(int x, int y) {
  downX = x;
  downY = y;
  direction = DragDirection::Undecided;
  view.scrolledBack = false;
  bar.visible = false;
  repaint();
}

bool ChartInteraction::release(Qt::MouseButton button, int, int, int chartWidth, bool shift) {
  // The release of a double-click's second press ends the double-click, it is no click of its own.
  if (button != Qt::LeftButton || dragged || doubleClicked) return false;
  // The place of the press counts, not that of the release; for a width of 640 it must lie from 20
  // to 620.
  if (downX < ChartLeft || downX > chartWidth - ChartLeft) return false;
  if (view.overviewMode) return true;
  if (activity.measuring()) return false;
  int j = scale().sampleAt(downX);
  // A click right of the last sample removes the cursor.
  if (j >= store.length()) j = -1;
  int &cursor = shift ? view.secondCursorIndex : view.cursorIndex;
  if (j != cursor) {
    cursor = j;
    repaint();
  }
  return false;
}

void ChartInteraction::showDetailAt(int index) {
  if (!view.overviewMode) return;
  view.overviewMode = false;
  view.cursorIndex = -1;
  const auto setup = scrollBarAfterRecording(store.length(), view.chartPoints);
  if (setup) {
    bar.apply(*setup);
    // Index 500 with 200 samples across puts the left edge at 400, and the clamp holds places near
    // either end inside the record.
    bar.position = std::clamp(index - view.chartPoints / 2, 0, bar.maximum);
    // During a measurement a place before the end is looked at scrolled back; the end is followed.
    view.scrolledBack = activity.measuring() && bar.position < bar.maximum;
    if (activity.measuring() && !view.scrolledBack) bar.visible = false;
  }
  repaint();
}

void ChartInteraction::toggleOverview() {
  // Set before the length check, so the second release is ignored even when the record fits and
  // nothing toggles.
  doubleClicked = true;
  if (store.length() <= view.chartPoints) return;
  view.cursorIndex = -1;
  view.overviewMode = !view.overviewMode;
  if (view.overviewMode) {
    view.overviewLength = store.length();
    bar.visible = false;
  } else if (!activity.measuring() || view.scrolledBack) {
    bar.visible = true;
  }
  repaint();
}

void ChartInteraction::setScrollPosition(int position) {
  if (position == bar.position) return;
  bar.position = position;
  onScrolled();
}

void ChartInteraction::onScrolled() {
  if (!bar.visible) return;
  if (view.scrolledBack && bar.position == bar.maximum) {
    view.scrolledBack = false;
    bar.visible = false;
  }
  // Scrolling drops the cursor, so moveCursor has to write bar.position directly instead of going
  // through setScrollPosition.
  view.cursorIndex = -1;
  repaint();
}

void ChartInteraction::fitScrollBar() {
  if (view.overviewMode || activity.uploading() || (activity.measuring() && !view.scrolledBack)) return;
  // Read before apply replaces the bar's values; a hidden bar counts as being at the end.
  const bool atEnd = !bar.visible || bar.position >= bar.maximum;
  const int position = bar.position;
  const auto setup = scrollBarAfterRecording(store.length(), view.chartPoints);
  if (!setup) {
    view.scrolledBack = false;
    bar.visible = false;
    bar.position = 0;
    return;
  }
  bar.apply(*setup);
  if (!atEnd) bar.position = std::min(position, bar.maximum);
}

void ChartInteraction::moveCursor(CursorMove move) {
  const int length = store.length();
  // An empty record must leave here, since the clamp below needs an upper bound of at least 0.
  if (activity.measuring() || length == 0) return;
  if (view.overviewMode) {
    view.overviewMode = false;
    if (const auto setup = scrollBarAfterRecording(length, view.chartPoints)) bar.apply(*setup);
  }
  const int screen = std::max(view.chartPoints, 1);
  const int from = view.cursorIndex >= 0 ? view.cursorIndex : firstVisible(false, length, screen, bar);
  view.cursorIndex = std::clamp(cursorTarget(move, from, screen, length), 0, length - 1);
  if (bar.visible) {
    // Scrolls just far enough to show the cursor: at position 100 with 50 samples across, a cursor
    // at 150 moves the bar to 101.
    if (view.cursorIndex < bar.position)
      bar.position = view.cursorIndex;
    else if (view.cursorIndex >= bar.position + screen)
      bar.position = std::min(view.cursorIndex - screen + 1, bar.maximum);
  }
  repaint();
}

DetailScale ChartInteraction::scale() const {
  const int first =
      firstVisible(activity.measuring() && !view.scrolledBack, store.length(), view.chartPoints, bar);
  return detailScale(first, view.chartPoints, view.plotPoints > 0 ? view.plotPoints : view.chartPoints,
                     ChartLeft);
}

QString ChartInteraction::switchChannel() {
  view.selectedChannel = view.selectedChannel + 1 < store.channelCount ? view.selectedChannel + 1 : 0;
  return QString::asprintf("CH%1d", view.selectedChannel + 1);
}
