#pragma once

#include <QList>
#include <QStringList>
#include <vector>

#include <optional>

#include "analysis/interval_stats.h"
#include "analysis/occlusion_kinetics.h"
#include "analysis/ramp_breakpoint.h"
#include "analysis/signal_quality.h"

// The review's results as tables of text: shown in the Analysis panel, copied to the clipboard as
// tab-separated text and printed in the report. A value that could not be computed is an empty cell.
struct TextTable {
  QStringList header;
  QList<QStringList> rows;

  // Header and rows, cells separated by tabs and rows by newlines: pastes into a spreadsheet.
  QString toTsv() const;
};

// One row per channel, interval and signal, in that order.
TextTable intervalTable(const Recording &store, const AcquisitionSettings &settings,
                        const std::vector<RowInterval> &intervals, const std::vector<Signal> &signalList);

// One row per quantity, StO2's then TOHb's: name, value and, for a missing value, why (or a note on
// the value).
TextTable kineticsTable(const OcclusionKinetics &kinetics);

// The breakpoint, the slopes before and after it and r², with the reason when there is no split.
TextTable breakpointTable(const RampBreakpoint &breakpoint);

// One row per channel: the usable fraction, the seconds flagged for each reason, the intervals.
TextTable qualityTable(const std::vector<ChannelQuality> &channels, double rowSeconds);

// The occlusion and the ramp the review looks at, on one channel: what the Analysis tab chose, or
// for the report of a record whose tab was never opened, the first two events as the occlusion and
// the next two as the ramp.
struct AnalysisChoice {
  int channel = 0;
  std::optional<OcclusionMarks> occlusion;
  std::optional<RowInterval> ramp;
};
AnalysisChoice firstEventsChoice(const Recording &store);

// "hh:mm:ss" of a time in seconds from the record's first row, as the chart's grid labels count.
QString elapsedText(double seconds);
