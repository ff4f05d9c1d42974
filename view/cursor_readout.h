#pragma once

#include <QString>

#include "data/acquisition.h"
#include "data/recording.h"
#include "data/view_state.h"
#include "view/chart_painter.h"

// The line under the chart in review: the cursor's time from the start of the record (h:mm:ss.s);
// with the second cursor too, its time, the time between them and how much each quantity on the
// chart changed from the cursor to the second cursor, per channel; and the accelerometer or
// gyroscope at the cursor when the chart shows it. Without a cursor it says how to set one. Empty
// without a record, for a sensor check's and while an activity (measurement, check, upload) runs.
QString cursorReadoutText(const Recording &store, const AcquisitionSettings &acq, const ViewState &view,
                          const ChartSelectors &selectors, bool activityRuns);
