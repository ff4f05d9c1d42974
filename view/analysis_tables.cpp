/*
 * Lays out computed results as translated text tables: interval statistics, occlusion kinetics, a
 * ramp's breakpoint and channel quality. Each builder starts an empty TextTable, sets the header
 * and appends rows whose cells follow the header's order. Fractional values pass through one
 * formatter, so a non-finite result becomes an empty cell in whichever table it lands. The
 * interval table computes its statistics from the recording here, while the kinetics, breakpoint
 * and quality tables format results handed to them. Two helpers stand beside the tables: one picks
 * default occlusion and ramp marks from the events, the other formats elapsed time.
 */
#include "view/analysis_tables.h"

#include <QCoreApplication>
#include <cmath>

namespace {

// The tables' texts; a context of their own, so that lupdate finds them.
struct Analysis {
  // Gives the struct a static tr() with the context "Analysis". The QT_TRANSLATE_NOOP strings
  // below must name the same context, or their lookup at run time falls back to the source text.
  Q_DECLARE_TR_FUNCTIONS(Analysis)
};

// NaN and infinity stand for a value that could not be computed. QString::number ignores the
// user's locale, so the decimal separator is a point everywhere.
QString number(double value, int decimals) {
  return std::isfinite(value) ? QString::number(value, 'f', decimals) : QString();
}

// StO2 in %, to hundredths as the file holds it; haemoglobin in mM to the file's four decimals.
int decimalsOf(Signal signal) {
  return signal == Signal::StO2 ? 2 : 4;
}

}  // namespace

// Cells are joined without quoting, so they must hold no tab or newline themselves. An empty cell
// keeps its separator, which holds later columns in place, and a table without rows still gives
// its header line.
QString TextTable::toTsv() const {
  QString text = header.join(QLatin1Char('\t')) + QLatin1Char('\n');
  for (const QStringList &row : rows) text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
  return text;
}

// Two channels, three intervals and four signals give 2 x 3 x 4 = 24 rows; an empty interval or
// signal list leaves just the header.
TextTable intervalTable(const Recording &store, const AcquisitionSettings &settings,
                        const std::vector<RowInterval> &intervals, const std::vector<Signal> &signalList) {
  TextTable table;
  table.header = {Analysis::tr("CH"),     Analysis::tr("From [s]"),   Analysis::tr("To [s]"),
                  Analysis::tr("Signal"), Analysis::tr("n"),          Analysis::tr("Mean"),
                  Analysis::tr("SD"),     Analysis::tr("Min"),        Analysis::tr("Min at [s]"),
                  Analysis::tr("Max"),    Analysis::tr("Max at [s]"), Analysis::tr("First"),
                  Analysis::tr("Last"),   Analysis::tr("Change")};
  // Bounds the loop to two channels whatever the record claims; a negative count gives no rows.
  const int channels = std::clamp(store.channelCount, 0, 2);
  for (int ch = 0; ch < channels; ++ch) {
    const ChannelRows rows = channelRows(store, settings, ch);
    for (const RowInterval &interval : intervals) {
      // One call yields the statistics of every signal, so the inner loop only picks from them.
      // The enum value indexes both this result and SignalNames, which must therefore keep the
      // enum's order.
      const IntervalStats stats = intervalStats(rows, interval);
      for (const Signal signal : signalList) {
        const SignalStats &s = stats.signal[static_cast<int>(signal)];
        const int d = decimalsOf(signal);
        // The fourteen cells must stay in step with the fourteen header texts. Channels count from
        // 0 in the code and from 1 in the table.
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

namespace {

// A quantity of the kinetics: its key in the reasons and notes, its name and its value.
struct Quantity {
  const char *key;
  // Kept as source text here and translated when the row is added.
  const char *name;
  double value;
  int decimals;
};

// Serves both the StO2 figures and the TOHb ones, since the kinetics object is also accepted as an
// OcclusionResponse.
void addQuantities(TextTable &table, const OcclusionResponse &r, std::initializer_list<Quantity> quantities) {
  for (const Quantity &q : quantities) {
    // The reason for a missing value takes precedence; the note is shown when there is no reason.
    const QString why = r.reason(q.key);
    table.rows.append(
        {Analysis::tr(q.name), number(q.value, q.decimals), why.isEmpty() ? r.note(q.key) : why});
  }
}

}  // namespace

TextTable kineticsTable(const OcclusionKinetics &k) {
  TextTable table;
  table.header = {Analysis::tr("Quantity"), Analysis::tr("Value"), Analysis::tr("Note")};
  // The sample count is cast to double to share the path of the measured values, and its 0
  // decimals print it as a whole number.
  addQuantities(
      table, k,
      {{"baseline", QT_TRANSLATE_NOOP("Analysis", "Baseline [%]"), k.baseline, 2},
       {"desatSlope", QT_TRANSLATE_NOOP("Analysis", "Desaturation slope [%/s]"), k.desatSlope, 3},
       {"endOcclusion", QT_TRANSLATE_NOOP("Analysis", "End of occlusion [%]"), k.endOcclusion, 2},
       {"desaturationArea", QT_TRANSLATE_NOOP("Analysis", "Desaturation area [%·s]"), k.desaturationArea, 1},
       {"peak", QT_TRANSLATE_NOOP("Analysis", "Peak [%]"), k.peak, 2},
       {"peakTime", QT_TRANSLATE_NOOP("Analysis", "Peak at [s]"), k.peakTime, 2},
       {"upslope", QT_TRANSLATE_NOOP("Analysis", "Upslope [%/s]"), k.upslope, 3},
       {"hyperaemia", QT_TRANSLATE_NOOP("Analysis", "Hyperaemia [%]"), k.hyperaemia, 2},
       {"timeToPeak", QT_TRANSLATE_NOOP("Analysis", "Time to peak [s]"), k.timeToPeak, 2},
       {"t95", QT_TRANSLATE_NOOP("Analysis", "t95 [s]"), k.t95, 2},
       {"hyperaemiaArea", QT_TRANSLATE_NOOP("Analysis", "Hyperaemia area [%·s]"), k.hyperaemiaArea, 1},
       {"halfRecovery", QT_TRANSLATE_NOOP("Analysis", "Half-recovery time [s]"), k.halfRecovery, 2},
       {"tau", QT_TRANSLATE_NOOP("Analysis", "Time constant tau [s]"), k.tau, 2},
       {"amplitude", QT_TRANSLATE_NOOP("Analysis", "Recovery level A [%]"), k.amplitude, 2},
       {"r2", QT_TRANSLATE_NOOP("Analysis", "Fit r2"), k.r2, 4},
       {"leftOut", QT_TRANSLATE_NOOP("Analysis", "Samples left out"), double(k.leftOut), 0}});
  const OcclusionResponse &t = k.tohb;
  // Keys such as "baseline" occur in both groups, but each group looks them up in its own
  // response, so the texts do not mix.
  addQuantities(
      table, t,
      {{"baseline", QT_TRANSLATE_NOOP("Analysis", "TOHb baseline [mM]"), t.baseline, 4},
       {"endOcclusion", QT_TRANSLATE_NOOP("Analysis", "TOHb end of occlusion [mM]"), t.endOcclusion, 4},
       {"desaturationArea", QT_TRANSLATE_NOOP("Analysis", "TOHb area below baseline [mM·s]"),
        t.desaturationArea, 3},
       {"upslope", QT_TRANSLATE_NOOP("Analysis", "TOHb upslope [mM/s]"), t.upslope, 5},
       {"hyperaemia", QT_TRANSLATE_NOOP("Analysis", "TOHb hyperaemia [mM]"), t.hyperaemia, 4},
       {"timeToPeak", QT_TRANSLATE_NOOP("Analysis", "TOHb time to peak [s]"), t.timeToPeak, 2},
       {"t95", QT_TRANSLATE_NOOP("Analysis", "TOHb t95 [s]"), t.t95, 2},
       {"hyperaemiaArea", QT_TRANSLATE_NOOP("Analysis", "TOHb hyperaemia area [mM·s]"), t.hyperaemiaArea,
        3}});
  return table;
}

TextTable breakpointTable(const RampBreakpoint &b) {
  TextTable table;
  table.header = {Analysis::tr("Quantity"), Analysis::tr("Value"), Analysis::tr("Note")};
  const struct {
    const char *name;
    double value;
    int decimals;
  } rows[] = {{QT_TRANSLATE_NOOP("Analysis", "Breakpoint [s]"), b.time, 2},
              {QT_TRANSLATE_NOOP("Analysis", "Slope before [%/s]"), b.slopeBefore, 4},
              {QT_TRANSLATE_NOOP("Analysis", "Slope after [%/s]"), b.slopeAfter, 4},
              {QT_TRANSLATE_NOOP("Analysis", "Fit r2"), b.r2, 4}};
  // The one reason belongs to the whole fit, so it is repeated beside each of the four quantities.
  for (const auto &row : rows)
    table.rows.append({Analysis::tr(row.name), number(row.value, row.decimals), b.reason});
  return table;
}

TextTable qualityTable(const std::vector<ChannelQuality> &channels, double rowSeconds) {
  TextTable table;
  table.header = {Analysis::tr("CH"),          Analysis::tr("Usable [%]"), Analysis::tr("Motion [s]"),
                  Analysis::tr("No data [s]"), Analysis::tr("Flat [s]"),   Analysis::tr("Out of range [s]"),
                  Analysis::tr("Intervals")};
  for (size_t ch = 0; ch < channels.size(); ++ch) {
    // One counter per flag, indexed by the enum value: a flag numbered 5 or more would need a
    // larger array.
    int rows[5] = {};
    // The end row is not counted: an interval from 100 to 150 adds 50 rows, which at 0.1 s a row
    // shows as 5.0 s.
    for (const FlaggedInterval &f : channels[ch].flagged) rows[static_cast<int>(f.flag)] += f.to - f.from;
    const auto seconds = [&](QualityFlag flag) {
      return number(rows[static_cast<int>(flag)] * rowSeconds, 1);
    };
    // The last column counts the flagged intervals of every kind together, unlike the seconds,
    // which are split by flag.
    table.rows.append({QString::number(ch + 1), number(100 * channels[ch].usable(), 1),
                       seconds(QualityFlag::Motion), seconds(QualityFlag::NoData), seconds(QualityFlag::Flat),
                       seconds(QualityFlag::OutOfRange), QString::number(channels[ch].flagged.size())});
  }
  return table;
}

// Fewer than two events leave both choices empty, and two or three set the occlusion alone. The
// channel stays at its default, 0.
AnalysisChoice firstEventsChoice(const Recording &store) {
  AnalysisChoice choice;
  const std::vector<int> marks = eventRows(store);
  if (marks.size() >= 2)
    choice.occlusion = OcclusionMarks{marks[0], marks[1], recoveryEndRow(marks, marks[1], store.length())};
  // With events at rows 100, 400, 900 and 1500, the occlusion takes 100 and 400 and the ramp runs
  // from 900 to 1500.
  if (marks.size() >= 4) choice.ramp = RowInterval{marks[2], marks[3]};
  return choice;
}

// Fractions are dropped, not rounded: 3725.9 becomes 3725 s, which splits into 1 h, 2 min and 5 s,
// "01:02:05". Two digits are a minimum width, so 100 hours print as "100:00:00".
QString elapsedText(double seconds) {
  const qint64 s = static_cast<qint64>(std::floor(seconds));
  return QStringLiteral("%1:%2:%3")
      .arg(s / 3600, 2, 10, QLatin1Char('0'))
      .arg(s % 3600 / 60, 2, 10, QLatin1Char('0'))
      .arg(s % 60, 2, 10, QLatin1Char('0'));
}
