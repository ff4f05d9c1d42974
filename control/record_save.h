#pragma once

#include <functional>

#include "control/save_outcome.h"

// The automatic save at the end of a measurement or upload: the CSV writer asks the operator for
// the file name and writes the store; on success it sets the store's Saved flag. Its caller shows a
// failure.
using RecordSaveFunction = std::function<SaveOutcome()>;
