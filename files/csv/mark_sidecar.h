#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "data/acquisition.h"
#include "data/recording.h"

// The marks' sidecar of a measurement file: for "rec.csv", "rec.events.tsv" beside it, in the layout
// BIDS gives events: one header line "onset duration trial_type channel source", then a line a mark
// sorted by onset, fields separated by tabs, lines ending with LF, UTF-8. onset and duration are in
// seconds with three decimals ("." whatever the locale), trial_type is the label, channel 0 (both
// sensors), 1 or 2, source "operator" or "sensor". The CSV's EVENT column stays the marks' contract
// for every reader ("S1" for the operator's, "S2" for a sensor's); the sidecar adds what the column
// cannot say.
namespace csv {

// Where the sidecar of the measurement file `csvPath` lies: its name without ".csv", plus ".events.tsv".
QString sidecarPath(const QString &csvPath);

// The sidecar's text for the marks the measurement file carries (an operator's mark in a row where
// CH1 has a sample, a sensor's mark where its channel has one); empty when it carries none.
QByteArray sidecarText(const Recording &store, const AcquisitionSettings &settings);

// What a sidecar said about the marks read from its measurement file.
struct SidecarMatch {
  int matched = 0;         // lines that named a mark of the file
  int unmatched = 0;       // lines at an onset, source or channel where the file has no such mark
  int unnamed = 0;         // marks of the file that no line names
  bool malformed = false;  // the header or a line is not of the layout: nothing was taken from it
  bool matches() const { return !malformed && unmatched == 0 && unnamed == 0; }
};

// Gives the marks of the store (as read from the measurement file) the details of the lines whose
// onset (to the millisecond), source and, for a sensor's mark, channel match one.
SidecarMatch applySidecar(QByteArrayView text, Recording &store, const AcquisitionSettings &settings);

}  // namespace csv
