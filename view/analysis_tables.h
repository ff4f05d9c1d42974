#pragma once

#include <QList>
#include <QStringList>
#include <vector>

#include "analysis/interval_stats.h"
#include "analysis/occlusion_kinetics.h"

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

// One row per quantity: name, value and, for a missing value, why.
TextTable kineticsTable(const OcclusionKinetics &kinetics);

// "hh:mm:ss" of a time in seconds from the record's first row, as the chart's grid labels count.
QString elapsedText(double seconds);
