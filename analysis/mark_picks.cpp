/*
 * Reduces a recording's marks to one labelled row each and builds named intervals and occlusion
 * tests from them. markRows does the filtering, and both markIntervals and occlusionByLabels start
 * from its result. The cutting itself is left to eventIntervals, after which labelAt finds the
 * names again by row.
 */
#include "analysis/mark_picks.h"

#include <algorithm>

namespace mark_picks {

std::vector<MarkRow> markRows(const Recording &store) {
  std::vector<MarkRow> rows;
  for (const Mark &m : store.marks()) {
    // Only the last kept row is compared, so duplicates are caught when they follow each other.
    if (m.row <= 0 || m.row >= store.length() || (!rows.empty() && rows.back().row == m.row)) continue;
    rows.push_back({m.row, m.details.label});
  }
  return rows;
}

std::vector<MarkInterval> markIntervals(const Recording &store) {
  const std::vector<MarkRow> marks = markRows(store);
  std::vector<int> rows;
  rows.reserve(marks.size());
  for (const MarkRow &m : marks) rows.push_back(m.row);
  std::vector<MarkInterval> named;
  // No mark is kept at row 0 or at the length, so the outer ends get empty names.
  for (const RowInterval &interval : eventIntervals(rows, store.length()))
    named.push_back({interval, labelAt(marks, interval.from), labelAt(marks, interval.to)});
  return named;
}

QString labelAt(const std::vector<MarkRow> &marks, int row) {
  const auto found =
      std::lower_bound(marks.begin(), marks.end(), row, [](const MarkRow &m, int r) { return m.row < r; });
  return found != marks.end() && found->row == row ? found->label : QString();
}

std::optional<OcclusionMarks> occlusionByLabels(const Recording &store, const QString &occluded,
                                                const QString &released) {
  const std::vector<MarkRow> marks = markRows(store);
  const auto labelled = [](const QString &label) {
    return [&label](const MarkRow &m) { return m.label == label; };
  };
  const auto on = std::find_if(marks.begin(), marks.end(), labelled(occluded));
  if (on == marks.end()) return std::nullopt;
  // Starting after the first match lets both labels be the same text: the pair is then two
  // successive marks of that name.
  const auto off = std::find_if(on + 1, marks.end(), labelled(released));
  if (off == marks.end()) return std::nullopt;
  const int recoveryEnd = off + 1 == marks.end() ? store.length() : (off + 1)->row;
  return OcclusionMarks{on->row, off->row, recoveryEnd};
}

}  // namespace mark_picks
