#pragma once

#include "data/recording.h"
#include "ui/operator.h"

// Start and Open replace the record in the store. Before one replaces a record that was never
// saved, the operator is asked, with a beep: "Do you want to discard unsaved data?". True when
// there is nothing unsaved or the answer is Yes.
bool mayDiscardUnsavedData(const Recording &store, Operator &op);
