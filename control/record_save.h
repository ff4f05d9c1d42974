#pragma once

#include <QString>
#include <functional>

// The automatic save at the end of a measurement or upload: the CSV writer asks the operator for
// the file name and writes the store; on success it sets the store's Saved flag.
struct SaveResult {
  bool ok = false;
  QString fileName;  // SaveFileName after a successful save
};
using RecordSaveFunction = std::function<SaveResult()>;
