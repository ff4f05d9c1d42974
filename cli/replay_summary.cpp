/*
 * Writes a record's settings, event lists and one line per channel as text, then marks the store
 * as saved. An open or write failure returns an empty result and leaves the Saved flag alone.
 */
#include "cli/replay_summary.h"

#include <QFile>
#include <QTextStream>

namespace {

int fillers(const SampleStore &store, int ch) {
  int count = 0;
  for (int i = 0; i < store.DataCount[ch]; ++i) count += (store.Samples[ch][i].status & StatusNoData) != 0;
  return count;
}

// The list ends at the first -1 or after EventListUsed entries; the index is tested before the
// entry is read.
QString events(const int *list) {
  QStringList used;
  for (int i = 0; i < EventListUsed && list[i] != -1; ++i) used << QString::number(list[i]);
  return used.join(u' ');
}

}  // namespace

SaveResult writeReplaySummary(SampleStore &store, const AcquisitionSettings &settings, const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
  QTextStream out(&file);
  out << "# kelvra-cli replay summary\r\n";
  out << "channels " << store.ChannelCount << "\r\n";
  out << "interval_ms " << settings.interval() << "\r\n";
  out << "data_length " << store.DataLength << "\r\n";
  out << "operator_events " << events(store.EventList[OperatorEvents]) << "\r\n";
  for (int ch = 0; ch < store.ChannelCount; ++ch) {
    out << "CH" << ch + 1 << " S/N " << store.DataSerial[ch] << " samples " << store.DataCount[ch]
        << " fillers " << fillers(store, ch);
    // A channel without samples has no start or last time to show.
    if (store.DataCount[ch] > 0) {
      out << " start " << formatDateTime(QStringLiteral("yyyy/mm/dd hh:nn:ss.zzz"), store.StartTime[ch])
          << " last " << formatDateTime(QStringLiteral("yyyy/mm/dd hh:nn:ss.zzz"), store.LastTime[ch]);
    }
    out << " device_events " << events(store.EventList[1 + ch]) << "\r\n";
  }
  // The stream must hand its text to the file before its status means anything, and the file is
  // flushed before Saved is set.
  out.flush();
  if (out.status() != QTextStream::Ok || !file.flush()) return {};
  store.Saved = true;
  return {true, path};
}
