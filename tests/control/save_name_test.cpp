/*
 * Checks the file name proposed for a recording, built from the identifier and start time of
 * channel 0, and that the save dialog receives it. The first test calls the name function
 * directly; the second goes through Save and reads what the file operator was asked.
 */
#include <gtest/gtest.h>

#include "control/csv_save.h"
#include "data/date_time.h"
#include "support/recording_access.h"
#include "tests/control/file_operator.h"

TEST(SaveName, SerialAndStartTimeOfTheFirstChannel) {
  struct Case {
    const char *serial;
    const char *name;
  };
  const Case cases[] = {
      {"123456-789", "123456-789_20261215_090507.csv"},
      {"12/4:5\\6,7 8", "12_4_5_6_7_8_20261215_090507.csv"},  // names from the air hold anything
      {"", "20261215_090507.csv"},
  };
  for (const Case &c : cases) {
    // Channel 1 gets another identifier and a later start, so a name taken from the wrong channel
    // fails. An empty identifier also drops the underscore after it.
    Recording store;
    store.dataId[0] = QString::fromUtf8(c.serial);
    store.dataId[1] = QStringLiteral("999999-999");
    store.startTime[0] = encodeDateTime(2026, 12, 15, 9, 5, 7);
    store.startTime[1] = encodeDateTime(2026, 12, 15, 11, 0, 0);
    EXPECT_EQ(file_flow::proposedSaveName(store), QString::fromLatin1(c.name)) << c.serial;
  }
}

TEST(SaveName, TheDialogOpensInTheDataFolderWithIt) {
  Recording store;
  AcquisitionSettings settings;
  store.dataId[0] = QStringLiteral("123456-789");
  store.startTime[0] = encodeDateTime(2026, 12, 15, 9, 5, 7);
  store.channelCount = 1;
  RecordingAccess::setCount(store, 0, 1);
  RecordingAccess::setLength(store, 1);
  store.saved = false;
  FileOperator op;
  SaveState state;
  state.dataDir = QStringLiteral("/data/folder");
  // The operator has no answer prepared, which counts as a cancel; the dialog's folder and name
  // are still recorded, once each.
  EXPECT_FALSE(file_flow::Save(store, settings, op, state).saved);  // cancelled
  EXPECT_EQ(op.saveFolders, QStringList{"/data/folder"});
  EXPECT_EQ(op.proposedNames, QStringList{"123456-789_20261215_090507.csv"});
}
