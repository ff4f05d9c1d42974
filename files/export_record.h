#pragma once

#include <QDateTime>
#include <vector>

#include "data/acquisition.h"
#include "data/recording.h"

// The record as the exports see it: how many rows and channels, which rows of a channel hold a
// sample, the rows each event list marks. Counts are taken once, clamped as the CSV writer does.
class ExportRecord {
 public:
  ExportRecord(const Recording &store, const AcquisitionSettings &settings);

  int channels() const { return channels_; }
  int rows() const { return rows_; }
  // Milliseconds from one row to the next.
  int intervalMs() const { return intervalMs_; }
  // Seconds from the first row to `row`, correctly rounded.
  double secondsAt(int row) const { return static_cast<double>(row) * intervalMs_ / 1000.0; }
  // False for a record from the file layout without sensor columns (AcquisitionSettings::sensorColumns).
  bool sensorColumns() const { return sensorColumns_; }
  // The channel's sample in that row, or nullptr where it has none.
  const Sample *sample(int ch, int row) const {
    if (row >= counts_[ch]) return nullptr;
    const Sample &s = store_.samples(ch)[row];
    return (s.status & StatusNoData) != 0 ? nullptr : &s;
  }
  // The rows of event list `list` within the record, in increasing order.
  std::vector<int> eventRows(int list) const;
  // The marks within the record, sorted by row, with their labels and durations.
  std::vector<Mark> marks() const;
  // The first channel's start in the machine's local time, and in UTC without its fraction of a second
  // (a local start in the hour skipped at the change to summer time at the offset before the change).
  QDateTime startLocal() const;
  QDateTime startUtc() const;
  const QString &serial(int ch) const { return store_.dataSerial[ch]; }

 private:
  const Recording &store_;
  int channels_ = 1;
  int rows_ = 0;
  int counts_[2] = {0, 0};
  int intervalMs_ = 0;
  bool sensorColumns_ = false;
};

namespace exports {

// The marks of one label, in their order.
struct LabelledMarks {
  QString label;
  std::vector<const Mark *> marks;
};

// `marks` grouped by label, the labels in the order they first appear: a SNIRF stim group each.
std::vector<LabelledMarks> marksByLabel(const std::vector<Mark> &marks);

}  // namespace exports
