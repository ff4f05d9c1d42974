#pragma once

#include <QString>
#include <cstdint>

// Who placed a mark: the operator (the Event button, a preset key, an edit afterwards) or a sensor
// (its event flag, which is part of the data: such a mark can be named but not moved or deleted).
enum class MarkSource : uint8_t { Operator, Sensor };

// What a person can say about a mark beyond where it stands.
struct MarkDetails {
  QString label;        // empty: the default "Mark N" by the mark's place in the record
  double duration = 0;  // s; 0 for a point in time
  int channel = 0;      // 0 both sensors, 1 or 2
};

// A mark of the record as the operator sees it: at a row (a sample), with its details. The label is
// never empty here: an unnamed mark carries its default.
struct Mark {
  int row = 0;
  MarkSource source = MarkSource::Operator;
  int list = 0;  // the event list that holds its row (OperatorEvents or 1 + ch)
  MarkDetails details;
};

namespace marks {

// A label is one line of at most this many UTF-16 units, so that it fits a journal block and a
// column of the sidecar.
inline constexpr int LabelMax = 80;

// The label as the record keeps it: tabs and line breaks become spaces, blanks at either end go,
// and it is cut at LabelMax.
QString cleanLabel(const QString &label);

// "Mark 3": the label of the third mark of a record when nobody named it.
QString defaultLabel(int position);
// Whether `label` is a default label ("Mark 3"), which the chart does not spell out beside the mark.
bool isDefaultLabel(const QString &label);

}  // namespace marks
