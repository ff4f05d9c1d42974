#pragma once

#include <limits>
#include <vector>

#include "files/export_record.h"

// Fills one column: rows first .. first + count - 1 of channel `ch`, into out[0], out[stride], …
using ColumnFill = void (*)(const ExportRecord &record, int ch, int first, int count, double *out,
                            int stride);

// One column of a time series.
struct SnirfSeries {
  int channel;
  ColumnFill fill;
};

namespace snirf {

// The ColumnFill of a value of each present sample (`value` maps a sample to a double); NaN elsewhere.
// A template, so that the value is computed inline for each of the record's rows.
template <auto value>
void fillColumn(const ExportRecord &record, int ch, int first, int count, double *out, int stride) {
  for (int r = first; r < first + count; ++r, out += stride) {
    const Sample *s = record.sample(ch, r);
    *out = s != nullptr ? value(*s) : std::numeric_limits<double>::quiet_NaN();
  }
}

// Writes rows first .. first + count - 1 of the columns, row after row, into `out`.
void fillSeries(const ExportRecord &record, const std::vector<SnirfSeries> &columns, int first, int count,
                double *out);

}  // namespace snirf
