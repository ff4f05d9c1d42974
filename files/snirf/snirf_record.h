#pragma once

#include <QDateTime>
#include <limits>
#include <vector>

#include "data/acquisition.h"
#include "data/recording.h"

// The record as the SNIRF export sees it: how many rows and channels, which rows of a channel hold
// a sample, the rows each event list marks. Counts are taken once, clamped as the CSV writer does.
class SnirfRecord {
 public:
  SnirfRecord(const Recording &store, const AcquisitionSettings &settings);

  int channels() const { return channels_; }
  int rows() const { return rows_; }
  // Seconds from the first row to `row`, correctly rounded.
  double secondsAt(int row) const { return static_cast<double>(row) * intervalMs_ / 1000.0; }
  // False for a record from the file layout without sensor columns (see snirf_writer.h).
  bool sensorColumns() const { return sensorColumns_; }
  // The channel's sample in that row, or nullptr where it has none.
  const SAMPLE_DATA_TYPE *sample(int ch, int row) const {
    if (row >= counts_[ch]) return nullptr;
    const SAMPLE_DATA_TYPE &s = store_.samples(ch)[row];
    return (s.status & StatusNoData) != 0 ? nullptr : &s;
  }
  // The rows of event list `list` within the record, in increasing order.
  std::vector<int> eventRows(int list) const;
  // The first channel's start in UTC, without its fraction of a second.
  QDateTime startUtc() const;
  const QString &serial(int ch) const { return store_.DataSerial[ch]; }

 private:
  const Recording &store_;
  int channels_ = 1;
  int rows_ = 0;
  int counts_[2] = {0, 0};
  int intervalMs_ = 0;
  bool sensorColumns_ = false;
};

// Fills one column: rows first .. first + count - 1 of channel `ch`, into out[0], out[stride], …
using ColumnFill = void (*)(const SnirfRecord &record, int ch, int first, int count, double *out, int stride);

// One column of a time series.
struct SnirfSeries {
  int channel;
  ColumnFill fill;
};

namespace snirf {

// The ColumnFill of a value of each present sample (`value` maps a sample to a double); NaN elsewhere.
// A template, so that the value is computed inline for each of the record's rows.
template <auto value>
void fillColumn(const SnirfRecord &record, int ch, int first, int count, double *out, int stride) {
  for (int r = first; r < first + count; ++r, out += stride) {
    const SAMPLE_DATA_TYPE *s = record.sample(ch, r);
    *out = s != nullptr ? value(*s) : std::numeric_limits<double>::quiet_NaN();
  }
}

// Writes rows first .. first + count - 1 of the columns, row after row, into `out`.
void fillSeries(const SnirfRecord &record, const std::vector<SnirfSeries> &columns, int first, int count,
                double *out);

}  // namespace snirf
