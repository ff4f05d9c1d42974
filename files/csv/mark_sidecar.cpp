/*
 * Saves the details of the store's marks as tab-separated text and lays them back on the marks of
 * a store read later. Both directions pass over marks the measurement file does not write and take
 * a mark's onset as its row times the sampling interval, so the settings must hold the same rate
 * when the text is applied as when it was made. Text being applied is parsed to its end before a
 * mark is described, so malformed text changes none.
 */
#include "files/csv/mark_sidecar.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "files/csv/number_format.h"
#include "files/csv/number_parse.h"

namespace csv {

namespace {

constexpr char HeaderLine[] = "onset\tduration\ttrial_type\tchannel\tsource";
constexpr int Columns = 5;

const char *sourceName(MarkSource source) {
  return source == MarkSource::Operator ? "operator" : "sensor";
}

// Whether the measurement file writes the mark: in the block of CH1 (the operator's) or of its
// sensor's channel, which must hold a sample in that row, as the writer's rows do.
bool carried(const Recording &store, const Mark &mark) {
  const int channels = store.channelCount >= 2 ? 2 : 1;
  // Sensor lists 1 and 2 belong to channels 0 and 1.
  const int c = mark.source == MarkSource::Operator ? 0 : mark.list - 1;
  if (c >= channels || mark.row < 0 || mark.row >= std::clamp(store.count(c), 0, MaxSamples)) return false;
  return (store.samples(c)[mark.row].status & StatusNoData) == 0;
}

// Clamps the rate index as the measurement file's writer does, so an onset agrees with the time of
// its row.
double intervalSeconds(const AcquisitionSettings &settings) {
  return RateInterval[std::clamp(settings.rateIndex, 0, RateCount - 1)] / 1000.0;
}

void appendSeconds(QByteArray &out, double seconds) {
  char text[FixedTextMax + 1];
  out.append(text, formatFixed(text, seconds, 0, 3) - text);
}

struct SidecarLine {
  double onset = 0;
  MarkSource source = MarkSource::Operator;
  MarkDetails details;
};

// Splits at every tab, so an empty field keeps its place, and ignores fields after the fifth. On
// false, out may be partly filled and must be dropped.
bool parseLine(QByteArrayView line, SidecarLine &out) {
  const QList<QByteArrayView> fields = [&] {
    QList<QByteArrayView> parts;
    for (qsizetype start = 0;;) {
      const qsizetype tab = line.indexOf('\t', start);
      parts.append(line.sliced(start, (tab < 0 ? line.size() : tab) - start));
      if (tab < 0) return parts;
      start = tab + 1;
    }
  }();
  if (fields.size() < Columns) return false;
  if (!parseDecimal(fields[0].data(), static_cast<int>(fields[0].size()), out.onset) ||
      !std::isfinite(out.onset) || out.onset < 0)
    return false;
  // An unknown duration becomes 0, and would be written again as a number.
  if (fields[1] == "n/a") {
    out.details.duration = 0;
  } else if (!parseDecimal(fields[1].data(), static_cast<int>(fields[1].size()), out.details.duration) ||
             !std::isfinite(out.details.duration) || out.details.duration < 0) {
    return false;
  }
  out.details.label = QString::fromUtf8(fields[2]);
  int32_t channel = 0;
  if (!parseInteger(fields[3].data(), static_cast<int>(fields[3].size()), channel) || channel < 0 ||
      channel > 2)
    return false;
  out.details.channel = channel;
  if (fields[4] == "operator")
    out.source = MarkSource::Operator;
  else if (fields[4] == "sensor")
    out.source = MarkSource::Sensor;
  else
    return false;
  return true;
}

QByteArrayView withoutCarriageReturn(QByteArrayView line) {
  return line.endsWith('\r') ? line.chopped(1) : line;
}

}  // namespace

// "run.CSV" gives "run.events.tsv", while "run.txt" keeps its ending and gives
// "run.txt.events.tsv".
QString sidecarPath(const QString &csvPath) {
  const QString stem =
      csvPath.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ? csvPath.chopped(4) : csvPath;
  return stem + QLatin1String(".events.tsv");
}

QByteArray sidecarText(const Recording &store, const AcquisitionSettings &settings) {
  const double interval = intervalSeconds(settings);
  QByteArray text;
  for (const Mark &mark : store.marks()) {
    if (!carried(store, mark)) continue;
    // The header waits for the first carried mark, so a record without one gives empty text, on
    // which the file writer removes the sidecar.
    if (text.isEmpty()) text.append(HeaderLine).append('\n');
    appendSeconds(text, mark.row * interval);
    text.append('\t');
    appendSeconds(text, mark.details.duration);
    text.append('\t').append(mark.details.label.toUtf8()).append('\t');
    text.append(static_cast<char>('0' + mark.details.channel)).append('\t');
    text.append(sourceName(mark.source)).append('\n');
  }
  return text;
}

SidecarMatch applySidecar(QByteArrayView text, Recording &store, const AcquisitionSettings &settings) {
  SidecarMatch match;
  std::vector<SidecarLine> lines;
  qsizetype at = 0;
  bool header = true;
  while (at < text.size()) {
    qsizetype end = text.indexOf('\n', at);
    if (end < 0) end = text.size();
    const QByteArrayView line = withoutCarriageReturn(text.sliced(at, end - at));
    at = end + 1;
    if (header) {
      header = false;
      // BIDS allows further columns after these.
      const QByteArrayView rest = line.sliced(std::min(line.size(), qsizetype(sizeof HeaderLine) - 1));
      if (!line.startsWith(HeaderLine) || !(rest.isEmpty() || rest.startsWith('\t'))) {
        match.malformed = true;
        break;
      }
      continue;
    }
    if (line.isEmpty()) continue;
    SidecarLine parsed;
    if (!parseLine(line, parsed)) {
      match.malformed = true;
      break;
    }
    lines.push_back(parsed);
  }
  std::vector<Mark> marks;
  for (const Mark &mark : store.marks())
    if (carried(store, mark)) marks.push_back(mark);
  // A header flag still set means the text was empty, which counts as malformed too. Lines parsed
  // before a bad one are dropped.
  if (match.malformed || header) {
    match.malformed = true;
    match.unnamed = static_cast<int>(marks.size());
    return match;
  }

  const double interval = intervalSeconds(settings);
  std::vector<bool> named(marks.size(), false);
  for (const SidecarLine &line : lines) {
    // With an interval of 0.1 s, onset 0.300 gives row 3 and matches; 0.340 also rounds to row 3
    // but lies 0.04 s off, beyond the half millisecond that rounding to three decimals allows.
    const auto row = static_cast<int>(std::lround(line.onset / interval));
    const bool onRow = std::fabs(line.onset - row * interval) < 0.0005;
    auto found = std::find_if(marks.begin(), marks.end(), [&](const Mark &m) {
      // A sensor line must name its mark's list as the channel; for an operator line the channel
      // is only a detail.
      return onRow && m.row == row && m.source == line.source &&
             (line.source == MarkSource::Operator || m.list == line.details.channel);
    });
    const size_t index = static_cast<size_t>(found - marks.begin());
    // A second line for the same mark finds it already named and counts as unmatched, so the first
    // line wins. The end test must come first, as index is then past the last element of named.
    if (found == marks.end() || named[index]) {
      ++match.unmatched;
      continue;
    }
    named[index] = true;
    ++match.matched;
    store.describeMark(found->list, found->row, line.details);
  }
  match.unnamed = static_cast<int>(std::count(named.begin(), named.end(), false));
  return match;
}

}  // namespace csv
