#include "files/export_record.h"

#include <QHash>
#include <QTimeZone>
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
  sensorColumns_ = settings.sensorColumns;
}

std::vector<int> ExportRecord::eventRows(int list) const {
  std::vector<int> rows;
  for (const int *entry = store_.eventList(list); *entry != -1; ++entry)
    if (*entry >= 0 && *entry < rows_) rows.push_back(*entry);
  std::sort(rows.begin(), rows.end());
  return rows;
}

QDateTime ExportRecord::startLocal() const {
  return toQDateTime(store_.startTime[0]);
}

QDateTime ExportRecord::startUtc() const {
  QDateTime utc = startLocal().toUTC();
  if (!startLocal().isValid()) {
    // A start in the hour the clocks skip when summer time begins was read from a clock not yet put
    // forward: it is taken at the offset in force before the change (as Python's zoneinfo does), so
    // 02:30 of a night that goes from 02:00 to 03:00 in Berlin is 01:30 UTC.
    const DateTimeParts p = decodeDateTime(store_.startTime[0]);
    const QDateTime wall(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second), QTimeZone::utc());
    utc = wall.addSecs(-QTimeZone::systemTimeZone().offsetFromUtc(wall.addDays(-1)));
  }
  return utc.addMSecs(-utc.time().msec());
}

std::vector<Mark> ExportRecord::marks() const {
  std::vector<Mark> within = store_.marks();
  std::erase_if(within, [&](const Mark &m) { return m.row < 0 || m.row >= rows_; });
  return within;
}

std::vector<exports::LabelledMarks> exports::marksByLabel(const std::vector<Mark> &marks) {
  std::vector<LabelledMarks> groups;
  // Unlabelled marks each carry their own default label, so a record can have thousands of labels.
  QHash<QString, size_t> place;
  for (const Mark &m : marks) {
    auto at = place.constFind(m.details.label);
    if (at == place.cend()) {
      at = place.insert(m.details.label, groups.size());
      groups.push_back({m.details.label, {}});
    }
    groups[*at].marks.push_back(&m);
  }
  return groups;
}
