// The chart's zoom, jumps and wheel: the ChartInteraction members that change the samples across
// and move the detail chart to a place of the record.
#include <algorithm>

#include "view/chart_interaction.h"

void ChartInteraction::showSpan(int span, int first) {
  view.zoomTo(span);
  const auto setup = scrollBarAfterRecording(store.length(), view.chartPoints);
  if (!setup) {
    view.scrolledBack = false;
    bar.visible = false;
    bar.position = 0;
  } else {
    bar.apply(*setup);
    bar.position = std::clamp(first, 0, bar.maximum);
    // During a measurement a place before the end is looked at scrolled back; the end is followed.
    if (activity.measuring()) {
      view.scrolledBack = bar.position < bar.maximum;
      bar.visible = view.scrolledBack;
    }
  }
  repaint();
}

void ChartInteraction::zoom(view_zoom::Step step, int intervalMs, std::optional<int> anchor) {
  if (activity.uploading()) return;
  const int length = store.length();
  const DetailScale before = scale();
  const bool fromOverview = view.overviewMode;
  view.overviewMode = false;
  const int at = anchor ? *anchor : view.cursorIndex >= 0 ? view.cursorIndex : before.first + before.span / 2;
  const int span = view_zoom::steppedSpan(step, view.chartPoints, view.plotPoints, intervalMs, length);
  int first = view_zoom::firstAfterZoom(at, before.first, before.span, span, length);
  if (fromOverview) first = at - span / 2;
  if (step == view_zoom::Step::WholeRecord) first = 0;
  if (activity.measuring() && !view.scrolledBack) first = length;
  showSpan(span, first);
}

void ChartInteraction::jumpTo(int index) {
  const int length = store.length();
  if (length == 0 || activity.uploading()) return;
  index = std::clamp(index, 0, length - 1);
  view.overviewMode = false;
  if (!activity.measuring()) view.cursorIndex = index;
  showSpan(view.chartPoints, index - view.chartPoints / 2);
}

void ChartInteraction::scrollSteps(int steps) {
  if (view.overviewMode || activity.uploading()) return;
  // A tenth of the chart a step, whatever the zoom.
  const int samples = steps * std::max(view.chartPoints / 10, 1);
  if (bar.visible)
    setScrollPosition(std::clamp(bar.position - samples, 0, bar.maximum));
  else if (activity.measuring() && samples > 0)
    showSpan(view.chartPoints, scale().first - samples);
}
