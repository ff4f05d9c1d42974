#pragma once

#include <optional>

class Operator;
class Recording;

// Edit > Go to Mark… and Go to Time…: the operator picks a place of the record, the answer is the
// row to show. Nothing when the operator cancels, or when the record has no such place (the
// operator is told why).
namespace chart_jumps {

// The marks by their labels and times from the start, in the order of their rows.
std::optional<int> askMark(const Recording &store, int intervalMs, Operator &op);
// A time from the start of the record as h:mm:ss, proposing the cursor's (-1 none).
std::optional<int> askTime(const Recording &store, int intervalMs, int cursor, Operator &op);

}  // namespace chart_jumps
