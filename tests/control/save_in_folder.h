#pragma once

#include "control/csv_save.h"
#include "tests/control/file_operator.h"
#include "tests/files/csv/record_in_folder.h"

// The one-channel record to save or export with the temporary folder as the data folder, through a
// file operator.
class SaveInFolder : public RecordInFolder {
 protected:
  void SetUp() override {
    RecordInFolder::SetUp();
    state.dataDir = folder.path();
  }

  SaveState state;
  FileOperator op;
};
