#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "files/csv_save.h"
#include "tests/files/csv_fixtures.h"
#include "tests/files/file_operator.h"

// A one-channel record to save or export into a temporary data folder, through a file operator.
class RecordInFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    csv_fixtures::makeOneChannel(store, settings);
    state.DataDir = folder.path();
  }
  QString path(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }

  QTemporaryDir folder;
  Recording store;
  AcquisitionSettings settings;
  SaveState state;
  FileOperator op;
};
