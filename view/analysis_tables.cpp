#include "view/analysis_tables.h"

#include <QCoreApplication>
#include <cmath>

namespace {

// The tables' texts; a context of their own, so that lupdate finds them.
struct Analysis {
  Q_DECLARE_TR_FUNCTIONS(Analysis)
};

QString number(double value, int decimals) {
  return std::isfinite(value) ? QString::number(value, 'f', decimals) : QString();
}

// StO2 in %, to hundredths as the file holds it; haemoglobin in mM to the file's four decimals.
int decimalsOf(Signal signal) {
  return signal == Signal::StO2 ? 2 : 4;
}

}  // namespace

QString TextTable::toTsv() const {
  QString text = header.join(QLatin1Char('\t')) + QLatin1Char('\n');
  for (const QStringList &row : rows) text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
  return text;
}

TextTable intervalTable(const Recording &store, const AcquisitionSettings &settings,
                        const std::vector<RowInterval> &intervals, const std::vector<Signal> &signalList) {
  TextTable table;
  table.header = {Analysis::tr("CH"),     Analysis::tr("From [s]"),   Analysis::tr("To [s]"),
                  Analysis::tr("Signal"), Analysis::tr("n"),          Analysis::tr("Mean"),
                  Analysis::tr("SD"),     Analysis::tr("Min"),        Analysis::tr("Min at [s]"),
                  Analysis::tr("Max"),    Analysis::tr("Max at [s]"), Analysis::tr("First"),
                  Analysis::tr("Last"),   Analysis::tr("Change")};
  const int channels = std::clamp(store.ChannelCount, 0, 2);
  for (int ch = 0; ch < channels; ++ch) {
    const ChannelRows rows = channelRows(store, settings, ch);
    for (const RowInterval &interval : intervals) {
      const IntervalStats stats = intervalStats(rows, interval);
      for (const Signal signal : signalList) {
        const SignalStats &s = stats.signal[static_cast<int>(signal)];
        const int d = decimalsOf(signal);
        table.rows.append(
            {QString::number(ch + 1), number(rows.time(interval.from), 2), number(rows.time(interval.to), 2),
             QLatin1String(SignalNames[static_cast<int>(signal)]), QString::number(s.n), number(s.mean, d),
             number(s.sd, d), number(s.min, d), number(s.minTime, 2), number(s.max, d), number(s.maxTime, 2),
             number(s.first, d), number(s.last, d), number(s.change, d)});
      }
    }
  }
  return table;
}

TextTable kineticsTable(const OcclusionKinetics &k) {
  TextTable table;
  table.header = {Analysis::tr("Quantity"), Analysis::tr("Value"), Analysis::tr("Why no value")};
  struct Row {
    const char *key;
    const char *name;
    double value;
    int decimals;
  };
  const Row rows[] = {
      {"baseline", QT_TRANSLATE_NOOP("Analysis", "Baseline [%]"), k.baseline, 2},
      {"desatSlope", QT_TRANSLATE_NOOP("Analysis", "Desaturation slope [%/s]"), k.desatSlope, 3},
      {"endOcclusion", QT_TRANSLATE_NOOP("Analysis", "End of occlusion [%]"), k.endOcclusion, 2},
      {"peak", QT_TRANSLATE_NOOP("Analysis", "Peak [%]"), k.peak, 2},
      {"peakTime", QT_TRANSLATE_NOOP("Analysis", "Peak at [s]"), k.peakTime, 2},
      {"halfRecovery", QT_TRANSLATE_NOOP("Analysis", "Half-recovery time [s]"), k.halfRecovery, 2},
      {"tau", QT_TRANSLATE_NOOP("Analysis", "Time constant tau [s]"), k.tau, 2},
      {"amplitude", QT_TRANSLATE_NOOP("Analysis", "Recovery level A [%]"), k.amplitude, 2},
      {"r2", QT_TRANSLATE_NOOP("Analysis", "Fit r2"), k.r2, 4}};
  for (const Row &row : rows) {
    QString why;
    for (const auto &reason : k.reasons)
      if (qstrcmp(reason.key, row.key) == 0) why = reason.text;
    table.rows.append({Analysis::tr(row.name), number(row.value, row.decimals), why});
  }
  return table;
}

QString elapsedText(double seconds) {
  const qint64 s = static_cast<qint64>(std::floor(seconds));
  return QStringLiteral("%1:%2:%3")
      .arg(s / 3600, 2, 10, QLatin1Char('0'))
      .arg(s % 3600 / 60, 2, 10, QLatin1Char('0'))
      .arg(s % 60, 2, 10, QLatin1Char('0'));
}
