#pragma once

#include <QRgb>
#include <QString>

#include "data/activity.h"
#include "data/recording.h"

// Texts and colours of the read-outs beside the chart, the message bars over it and the battery
// panels, computed from the store.

// StO2 read-out: the rounded percentage, at least two characters; "100" for a longer text.
QString sto2Text(float sto2);
// Haemoglobin read-out: hundredths of a millimole after a point, e.g. ".05", ".123", ".-07".
QString hbText(float value);
inline constexpr char Sto2Dashes[] = "--";
inline constexpr char HbDashes[] = ".--";

// The haemoglobin field at a quantityBox index: oxhb, dxhb or tohb.
float hbValue(const Sample &sample, int dataIndex);

// The sample a channel's read-outs show, or none for dashes: the newest during a measurement, the one
// at `cursor` (-1 none) in review; `update` is false when the channel's panels are left as they are
// (the second channel of a one-channel measurement).
struct Readout {
  bool update = true;
  const Sample *sample = nullptr;
};
Readout readoutFor(const Recording &store, Activity activity, int ch, int cursor);

// Battery panel: "%3.1f[V]", red below 2.5 V or not a number, yellow below 2.6 V, else lime. The
// stored single-precision value is compared.
QString battText(float vbat);
QRgb battColour(float vbat);

struct PanelMessage {
  QString text;  // empty: no message
  QRgb colour;
};
// The most urgent problem of a channel, without the channel prefix.
PanelMessage channelMessage(const Recording &store, int ch);
// The two message bars: slot 0 for the highlighted channel `selectedCh`, slot 1 for the other, each
// text with its "(n)" prefix. Both empty unless `measuring`.
struct MessageSlots {
  PanelMessage slot[2];
  int filled() const { return !slot[0].text.isEmpty() + !slot[1].text.isEmpty(); }
};
MessageSlots messageSlots(const Recording &store, int selectedCh, bool measuring);
