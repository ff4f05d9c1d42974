/*
 * Turns samples and channel states into the texts and colours of the panels, without touching a
 * widget. readoutFor picks the sample that the value texts are made from, and messageSlots puts
 * together what channelMessage has to say about each channel. Missing values become dashes, and an
 * empty message text means there is nothing to report.
 */
#include "view/panel_texts.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>

#include "view/chart_colors.h"

namespace {

QString message(const char *text) {
  return QCoreApplication::translate("Messages", text);
}

// Floors a read-out value into the int range; the text of a value that large is garbage anyway.
int flooredInt(double value) {
  // The clamp must come before the cast, because converting a double outside int's range is
  // undefined. NaN would pass through it, so callers deal with that first.
  constexpr double lowest = std::numeric_limits<int>::min() + 1.0;
  constexpr double highest = std::numeric_limits<int>::max();
  return static_cast<int>(std::floor(std::clamp(value, lowest, highest)));
}

}  // namespace

QString sto2Text(float sto2) {
  if (std::isnan(sto2)) return QString::fromLatin1(Sto2Dashes);
  // Adding 0.5 before flooring rounds to the nearest percent: 0.654 gives 65.9 and reads "65",
  // 0.656 gives "66".
  const QString text = QString::asprintf("%2d", flooredInt(static_cast<double>(sto2) * 100 + 0.5));
  return text.size() > 3 ? QStringLiteral("100") : text;
}

QString hbText(float value) {
  if (std::isnan(value)) return QString::fromLatin1(HbDashes);
  // Digits beyond the second are cut off, not rounded: 0.129 reads ".12".
  return QString::asprintf(".%.2d", flooredInt(static_cast<double>(value) * 100));
}

float hbValue(const Sample &sample, int dataIndex) {
  switch (dataIndex) {
    case 1:
      return sample.dxhb;
    case 2:
      return sample.tohb;
    default:
      return sample.oxhb;
  }
}

// Real time uses the latest sample, and any other activity the row under the cursor. A null sample
// asks for dashes, while update set to false leaves the panel as it is. The sample pointer leads
// into the store, so use it before the store changes.
Readout readoutFor(const Recording &store, Activity activity, int ch, int cursor) {
  Readout r;
  if (activity == Activity::RealTime) {
    if (ch == 1 && store.channelCount <= 1) {
      r.update = false;
      return r;
    }
    const Sample &s = store.current[ch];
    if (store.count(ch) != 0 && !(s.status & StatusError)) r.sample = &s;
    return r;
  }
  // The cursor is checked against this channel's own count, since the channels may differ in
  // length.
  if (!store.checkMode && cursor >= 0 && cursor < store.count(ch)) {
    const Sample &s = store.samples(ch)[cursor];
    if (!(s.status & StatusError)) r.sample = &s;
  }
  return r;
}

QString battText(float vbat) {
  return QString::asprintf("%3.1f[V]", static_cast<double>(vbat));
}

QRgb battColour(float vbat) {
  // The comparison is made in double, where the float nearest to 2.6 is about 2.5999999 and so
  // still yellow.
  const double v = vbat;
  if (std::isnan(v) || v < 2.5) return ChartColor::Red;
  if (v < 2.6) return ChartColor::Yellow;
  return ChartColor::Lime;
}

PanelMessage channelMessage(const Recording &store, int ch) {
  using namespace ChartColor;
  // The order of the checks is the ranking, and only the first that holds is reported: a channel
  // that has lost communication says so even if its battery is low too. Without samples there is
  // nothing to judge.
  if (store.count(ch) == 0) return {{}, Yellow};
  if (store.commLost[ch])
    return {message(QT_TRANSLATE_NOOP("Messages", "Lost communication with device.")), Red};
  if (store.packetLost[ch]) return {message(QT_TRANSLATE_NOOP("Messages", "Lost receive packet.")), Red};
  const float vbat = store.current[ch].vbat;
  if (std::isnan(vbat) || vbat < 2.5f)
    return {message(QT_TRANSLATE_NOOP("Messages", "Battery needs to be replaced.")), Red};
  if (store.memoryFull(ch)) return {message(QT_TRANSLATE_NOOP("Messages", "Unable to record anymore.")), Red};
  const uint16_t status = store.current[ch].status;
  // A sensor check skips the measurement errors. Otherwise the highest NG bit is named, and an
  // error without one is a plain sensor error.
  if (!store.checkMode && (status & StatusError)) {
    if (status & StatusNG4) return {message(QT_TRANSLATE_NOOP("Messages", "Measurement error NG4.")), Yellow};
    if (status & StatusNG3) return {message(QT_TRANSLATE_NOOP("Messages", "Measurement error NG3.")), Yellow};
    if (status & StatusNG2) return {message(QT_TRANSLATE_NOOP("Messages", "Measurement error NG2.")), Yellow};
    if (status & StatusNG1) return {message(QT_TRANSLATE_NOOP("Messages", "Measurement error NG1.")), Yellow};
    return {message(QT_TRANSLATE_NOOP("Messages", "Sensor error.")), Yellow};
  }
  return {{}, Yellow};
}

MessageSlots messageSlots(const Recording &store, int selectedCh, bool measuring) {
  MessageSlots bars{{{{}, ChartColor::Yellow}, {{}, ChartColor::Yellow}}};
  if (!measuring) return bars;
  const int channels = std::min(store.channelCount, 2);
  for (int k = 0; k < channels; ++k) {
    // Puts the selected channel in the first slot: with channel 1 selected, k = 0 gives 1 and k =
    // 1 gives 0.
    const int ch = (selectedCh ^ k) & 1;
    PanelMessage m = channelMessage(store, ch);
    // The channel mark goes only on a real message, because the bars take an empty text as an
    // unused slot.
    if (!m.text.isEmpty()) m.text = QString::asprintf("(%1d)", ch + 1) + m.text;
    bars.slot[k] = m;
  }
  return bars;
}
