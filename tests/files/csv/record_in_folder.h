#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "tests/files/csv/csv_fixtures.h"

// A one-channel record to write into a temporary folder.
class RecordInFolder : public ::testing::Test {
 protected:
  void SetUp() override { csv_fixtures::makeOneChannel(store, settings); }
  QString path(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }

  QTemporaryDir folder;
  Recording store;
  AcquisitionSettings settings;
};
