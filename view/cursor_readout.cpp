/*
 * Builds the cursor line's text from stored rows. cursorReadoutText collects one part per cursor
 * that is set, gets times from rowMs and, with both cursors set, has changes subtract one row's
 * sample from the other's. A second line from motionAt follows when the chart shows a motion
 * sensor. Nothing is kept between calls.
 */
#include "view/cursor_readout.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

#include "data/date_time.h"
#include "view/chart_layout.h"
#include "view/panel_texts.h"

namespace {

QString translated(const char *source) {
  return QCoreApplication::translate("CursorReadout", source);
}

// The sign is added by hand to the formatted magnitude, so −3.04 with one decimal gives "−3.0"
// with a true minus sign, and zero takes a plus. NaN is how callers pass on a value that can't be
// measured.
QString signedNumber(double value, int decimals) {
  if (std::isnan(value)) return QStringLiteral("--");
  const QString number = QLocale().toString(std::abs(value), 'f', decimals);
  return (value < 0 ? QStringLiteral("−") : QStringLiteral("+")) + number;
}

qint64 rowMs(int row, const AcquisitionSettings &acq) {
  // The row is widened before the multiplication so that a long record's milliseconds don't
  // overflow an int.
  return static_cast<qint64>(row) * RateInterval[clampedRateIndex(acq.rateIndex)];
}

// A quantity's change from row a to row b of each channel that has both: "StO2 (1) −3.0 (2) +1.5 %".
template <class Value>
QString changes(const Recording &store, const QString &name, const QString &unit, int a, int b, int decimals,
                Value value) {
  QString text = name;
  const int channels = std::clamp(store.channelCount, 0, 2);
  for (int ch = 0; ch < channels; ++ch) {
    // A channel too short for either row drops out of the text, while one with an error sample at
    // either row keeps its place and reads "--". Rows must not be negative here; the caller has
    // checked that.
    if (a >= store.count(ch) || b >= store.count(ch)) continue;
    const Sample &from = store.samples(ch)[a], &to = store.samples(ch)[b];
    const bool valid = !(from.status & StatusError) && !(to.status & StatusError);
    const double change = valid ? value(to) - value(from) : std::nan("");
    text += QStringLiteral(" (%1) %2").arg(ch + 1).arg(signedNumber(change, decimals));
  }
  return text + u' ' + unit;
}

QString motionAt(const Recording &store, int channel, int row, bool acc) {
  if (row >= store.count(channel)) return {};
  const Sample &s = store.samples(channel)[row];
  const float *axes = acc ? s.acc : s.gyr;
  const int decimals = acc ? 2 : 1;
  return QStringLiteral("%1 (%2)  X %3  Y %4  Z %5 %6")
      .arg(acc ? translated(QT_TRANSLATE_NOOP("CursorReadout", "Accelerometer"))
               : translated(QT_TRANSLATE_NOOP("CursorReadout", "Gyroscope")))
      .arg(channel + 1)
      .arg(signedNumber(axes[0], decimals), signedNumber(axes[1], decimals), signedNumber(axes[2], decimals),
           acc ? QStringLiteral("G") : QStringLiteral("deg/s"));
}

}  // namespace

QString cursorReadoutText(const Recording &store, const AcquisitionSettings &acq, const ViewState &view,
                          const ChartSelectors &selectors, bool activityRuns) {
  if (activityRuns || store.checkMode || store.length() == 0) return {};
  const int a = view.cursorIndex, b = view.secondCursorIndex;
  if (a < 0 && b < 0)
    return translated(QT_TRANSLATE_NOOP(
        "CursorReadout", "Click the chart to set the cursor, Shift+click to set the second cursor."));
  QStringList parts;
  if (a >= 0)
    parts << translated(QT_TRANSLATE_NOOP("CursorReadout", "Cursor %1"))
                 .arg(formatElapsedTenths(rowMs(a, acq)));
  if (b >= 0)
    parts << translated(QT_TRANSLATE_NOOP("CursorReadout", "Second cursor %1"))
                 .arg(formatElapsedTenths(rowMs(b, acq)));
  if (b < 0) {
    parts << translated(
        QT_TRANSLATE_NOOP("CursorReadout", "Shift+click a second place to measure between the cursors."));
  } else if (a < 0) {
    parts << translated(QT_TRANSLATE_NOOP("CursorReadout", "Click a place for the cursor."));
  } else {
    // The time is the same whichever cursor comes first, but the changes below run from a to b, so
    // swapping the cursors flips their signs.
    const qint64 between = rowMs(std::abs(b - a), acq);
    parts << translated(QT_TRANSLATE_NOOP("CursorReadout", "between them %1"))
                 .arg(formatElapsedTenths(between));
    // The stored value is a fraction, so 0.62 at the cursor and 0.59 at the second one read
    // "−3.0".
    parts << changes(store, QStringLiteral("ΔStO2"), QStringLiteral("%"), a, b, 1,
                     [](const Sample &s) { return 100.0 * s.sto2; });
    const int data = selectors.data;
    parts << changes(store, QStringLiteral("Δ") + hbTitle(data).chopped(4), QStringLiteral("mM"), a, b, 3,
                     [data](const Sample &s) { return static_cast<double>(hbValue(s, data)); });
  }
  QString text = parts.join(QStringLiteral("   "));
  // At least one cursor is set by now. The first takes precedence, and the second serves only when
  // it stands alone.
  const int at = a >= 0 ? a : b;
  if (selectors.sensor != 0) {
    // The mask keeps the channel at 0 or 1. The result is empty when that channel has no such row,
    // and then no line break is added.
    const QString motion = motionAt(store, view.selectedChannel & 1, at, selectors.sensor == 1);
    if (!motion.isEmpty()) text += u'\n' + motion;
  }
  return text;
}
