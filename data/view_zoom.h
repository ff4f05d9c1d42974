#pragma once

#include <QtGlobal>

// The zoom of the chart's time axis: the samples across the detail chart go in steps from a few
// seconds to the whole record, and the place the operator zooms at stays where it was.
namespace view_zoom {

enum class Step { In, Out, WholeRecord };

// The fewest samples across: five seconds, and never fewer than ten samples.
int fewestSamples(int intervalMs);
// The most samples across: the whole record, or the plot at two pixels a sample when the record
// is shorter.
int mostSamples(int length, int plotPoints);

// The samples across after `step` from `span`: the next of the steps of time (5 s, 10 s, 30 s,
// 1 min … 24 h), the plot at two pixels a sample and the whole record, held between the fewest and
// the most; `span` itself when there is no step further that way.
int steppedSpan(Step step, int span, int plotPoints, int intervalMs, int length);

// The first sample shown after the span changed from `oldSpan` to `newSpan` with `anchor` in view
// at the same place across the plot; an anchor that was off screen comes to the middle. Held so
// that the view stays inside the record.
int firstAfterZoom(int anchor, int first, int oldSpan, int newSpan, int length);

}  // namespace view_zoom
