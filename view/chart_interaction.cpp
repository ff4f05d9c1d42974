#include "view/chart_interaction.h"

#include <QString>
#include <algorithm>
#include <cstdlib>

namespace {
constexpr int DragThreshold = 5;  // pixels a press may move and still be a click
constexpr int ChartLeft = 20;     // left edge of the plot
}  // namespace

ChartInteraction::ChartInteraction(const Recording &store, const MeasurementActivity &activity,
                                   ViewState &view, ScrollBarModel &bar, std::function<void()> repaint)
    : store(store), activity(activity), view(view), bar(bar), repaint(std::move(repaint)) {}

void ChartInteraction::press(Qt::MouseButton button, int x, int y) {
  if (button != Qt::LeftButton) {
    if (view.CursorIndex != -1 || view.SecondCursorIndex != -1) {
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
  if (direction == DragDirection::Undecided &&
      (std::abs(dx) > DragThreshold || std::abs(dy) > DragThreshold)) {
    dragged = true;
    direction = std::abs(dy) >= std::abs(dx) ? DragDirection::Vertical : DragDirection::Horizontal;
  }
  if (!leftHeld || direction != DragDirection::Horizontal) return;
  const int c = dx / 2;  // two pixels per sample; dragging right shows older samples

  if (bar.visible) {
    int p = downPosition - c;
    if (p < 0) {
      p = 0;
    } else if (p > bar.maximum) {
      p = bar.maximum;
      if (view.ScrollBack) resumeFollowMode(x, y);
    }
    if (p != bar.position) setScrollPosition(p);
    return;
  }
  if (!activity.measuring() || view.ScrollBack || view.OverviewMode || dx <= 0) return;
  if (store.length() > view.ChartPoints) leaveFollowMode(x, y, c);
  repaint();
}

void ChartInteraction::leaveFollowMode(int x, int y, int c) {
  downX = x;
  downY = y;
  direction = DragDirection::Undecided;
  view.ScrollBack = true;
  bar.apply(*scrollBarAfterRecording(store.length(), view.ChartPoints));
  bar.position = c < bar.maximum ? bar.maximum - c : 0;
  downPosition = bar.position;
}

void ChartInteraction::resumeFollowMode(int x, int y) {
  downX = x;
  downY = y;
  direction = DragDirection::Undecided;
  view.ScrollBack = false;
  bar.visible = false;
  repaint();
}

bool ChartInteraction::release(Qt::MouseButton button, int, int, int chartWidth, bool shift) {
  // The release of a double-click's second press ends the double-click, it is no click of its own.
  if (button != Qt::LeftButton || dragged || doubleClicked) return false;
  if (downX < ChartLeft || downX > chartWidth - ChartLeft) return false;
  if (view.OverviewMode) return true;
  if (activity.measuring()) return false;
  int j = (downX - ChartLeft) / 2;
  if (bar.visible) j += bar.position;
  if (j >= store.length()) j = -1;
  int &cursor = shift ? view.SecondCursorIndex : view.CursorIndex;
  if (j != cursor) {
    cursor = j;
    repaint();
  }
  return false;
}

void ChartInteraction::showDetailAt(int index) {
  if (!view.OverviewMode) return;
  view.OverviewMode = false;
  view.CursorIndex = -1;
  const auto setup = scrollBarAfterRecording(store.length(), view.ChartPoints);
  if (setup) {
    bar.apply(*setup);
    bar.position = std::clamp(index - view.ChartPoints / 2, 0, bar.maximum);
    // During a measurement a place before the end is looked at scrolled back; the end is followed.
    view.ScrollBack = activity.measuring() && bar.position < bar.maximum;
    if (activity.measuring() && !view.ScrollBack) bar.visible = false;
  }
  repaint();
}

void ChartInteraction::toggleOverview() {
  doubleClicked = true;
  if (store.length() <= view.ChartPoints) return;
  view.CursorIndex = -1;
  view.OverviewMode = !view.OverviewMode;
  if (view.OverviewMode) {
    view.OverviewLength = store.length();
    bar.visible = false;
  } else if (!activity.measuring() || view.ScrollBack) {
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
  if (view.ScrollBack && bar.position == bar.maximum) {
    view.ScrollBack = false;
    bar.visible = false;
  }
  view.CursorIndex = -1;
  repaint();
}

void ChartInteraction::fitScrollBar() {
  if (view.OverviewMode || activity.uploading() || (activity.measuring() && !view.ScrollBack)) return;
  const bool atEnd = !bar.visible || bar.position >= bar.maximum;
  const int position = bar.position;
  const auto setup = scrollBarAfterRecording(store.length(), view.ChartPoints);
  if (!setup) {
    view.ScrollBack = false;
    bar.visible = false;
    bar.position = 0;
    return;
  }
  bar.apply(*setup);
  if (!atEnd) bar.position = std::min(position, bar.maximum);
}

QString ChartInteraction::switchChannel() {
  view.SelectedCh = view.SelectedCh + 1 < store.ChannelCount ? view.SelectedCh + 1 : 0;
  return QString::asprintf("CH%1d", view.SelectedCh + 1);
}
