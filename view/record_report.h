#pragma once

#include <QString>

#include "data/acquisition.h"
#include "data/outcome.h"
#include "data/recording.h"
#include "view/analysis_tables.h"
#include "view/chart_painter.h"

// What the report shows: the record, the chart as the window draws it (its selectors and highlighted
// channel), the file the record came from (empty for a record not saved) and the review's choice.
struct ReportInputs {
  const Recording &store;
  const AcquisitionSettings &settings;
  ChartSelectors selectors;
  int selectedCh = 0;
  QString recordFile;
  AnalysisChoice analysis;
};

// The record report: landscape PDF pages, each with a heading that names the record and the page's
// number of the pages, holding the record's header, the chart of the whole record across the page
// drawn as vectors by the chart code with the window's selectors, the marks with their labels, the
// statistics of every interval between marks, the signal quality of each channel, and the occlusion's
// kinetics (with why a value is missing) and the ramp's breakpoint of `analysis`.
// Text is written as text, so it can be searched and copied from the PDF.
Outcome writeRecordReport(const QString &path, const ReportInputs &in);
