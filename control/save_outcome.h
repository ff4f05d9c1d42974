#pragma once

#include <QString>
#include <utility>

#include "data/outcome.h"

// What became of writing the record to a file the operator picks (a save, an export): written (saved,
// with the file's name), not attempted (the operator cancelled, or there was nothing to write: neither
// saved nor a message), or failed with the message for the operator, which the writer does not show.
struct SaveOutcome : Outcome {
  bool saved = false;  // the whole file was written
  QString fileName;    // the file's name without its folder, once saved

  static SaveOutcome savedAs(QString fileName) { return {{}, true, std::move(fileName)}; }
  static SaveOutcome failure(QString why) { return {Outcome::failure(std::move(why)), false, {}}; }
};
