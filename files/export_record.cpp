#include "files/export_record.h"

#include <algorithm>

#include "data/date_time.h"

ExportRecord::ExportRecord(const Recording &store, const AcquisitionSettings &settings) : store_(store) {
  channels_ = store.channelCount >= 2 ? 2 : 1;
  rows_ = std::clamp(store.length(), 0, MaxSamples);
  for (int c = 0; c < channels_; ++c) {
    counts_[c] = std::clamp(store.count(c), 0, MaxSamples);
    rows_ = std::max(rows_, counts_[c]);
  }
  intervalMs_ = RateInterval[std::clamp(settings.rateIndex, 0, RateCount - 1)];

  auto moves = [](const Sample &s) {
    return s.vbat != 0 || std::any_of(std::begin(s.acc), std::end(s.acc), [](float a) { return a != 0; }) ||
           std::any_of(std::begin(s.gyr), std::end(s.gyr), [](float g) { return g != 0; });
  };
  for (int c = 0; c < channels_ && !sensorColumns_; ++c)
    for (int r = 0; r < counts_[c] && !sensorColumns_; ++r)
      if (const Sample *s = sample(c, r)) sensorColumns_ = moves(*s);
}

std::vector<int> ExportRecord::eventRows(int list) const {
  std::vector<int> rows;
  const int *entries = store_.eventList(list);
  for (int i = 0; i < EventListUsed && entries[i] != -1; ++i)
    if (entries[i] >= 0 && entries[i] < rows_) rows.push_back(entries[i]);
  std::sort(rows.begin(), rows.end());
  return rows;
}

QDateTime ExportRecord::startLocal() const {
  return toQDateTime(store_.startTime[0]);
}

QDateTime ExportRecord::startUtc() const {
  const QDateTime utc = startLocal().toUTC();
  return utc.addMSecs(-utc.time().msec());
}

std::vector<Mark> ExportRecord::marks() const {
  std::vector<Mark> within = store_.marks();
  std::erase_if(within, [&](const Mark &m) { return m.row < 0 || m.row >= rows_; });
  return within;
}

std::vector<QString> exports::markLabels(const std::vector<Mark> &marks) {
  std::vector<QString> labels;
  for (const Mark &m : marks)
    if (std::find(labels.begin(), labels.end(), m.details.label) == labels.end())
      labels.push_back(m.details.label);
  return labels;
}
