#pragma once

#include <QString>

#include "data/acquisition.h"
#include "data/outcome.h"
#include "data/recording.h"
#include "view/analysis_tables.h"

// The record report: landscape PDF pages with the record's header, the overview chart drawn as
// vectors by the chart code, the event list, the statistics of every event interval, the signal
// quality of each channel, and the occlusion's measures and the ramp's breakpoint of `analysis`.
// Text is written as text, so it can be searched and copied from the PDF.
// The chart highlights `selectedCh` as the window's does. `recordFile` names the file the record came
// from; empty for a record not saved.
Outcome writeRecordReport(const QString &path, const Recording &store, const AcquisitionSettings &settings,
                          int selectedCh, const QString &recordFile, const AnalysisChoice &analysis);
