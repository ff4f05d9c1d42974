#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "analysis/interval_stats.h"
#include "analysis/occlusion_kinetics.h"

// A mark as the review cuts a record with it: its row and label.
struct MarkRow {
  int row = 0;
  QString label;
};

// An interval between two marks, named by them; an empty name at the record's start or end.
struct MarkInterval {
  RowInterval rows;
  QString from;
  QString to;
};

namespace mark_picks {

// The marks inside (0, length), sorted by row, one a row: where the operator and a sensor marked the
// same row, the first listed (the operator's) names it.
std::vector<MarkRow> markRows(const Recording &store);

// The record cut at every mark, as eventIntervals does, each interval named by its bounding marks.
std::vector<MarkInterval> markIntervals(const Recording &store);

// The label of the mark at `row` among `marks`, or empty.
QString labelAt(const std::vector<MarkRow> &marks, int row);

// The occlusion between the first mark labelled `occluded` and the first after it labelled `released`;
// its recovery runs to the next mark. Nothing when the record has no such pair.
std::optional<OcclusionMarks> occlusionByLabels(const Recording &store, const QString &occluded,
                                                const QString &released);

}  // namespace mark_picks
