#include "files/csv/csv_read_back.h"

#include <gtest/gtest.h>

#include <QFile>

#include "tests/files/csv/record_in_folder.h"

using namespace csv_fixtures;

namespace {

using ReadBackTest = RecordInFolder;

}  // namespace

// The read-back holds the file to the writer's bytes for the store: any byte lost, changed or added
// on the way to the disk is no save, and neither is a file that is missing.
TEST_F(ReadBackTest, OnlyTheWritersBytesHoldTheRecord) {
  const QByteArray written = OneChannelFile;
  const qsizetype lastRow = written.lastIndexOf("\r\n", written.size() - 3) + 2;
  const struct {
    const char *what;
    QByteArray file;
    bool holds;
  } cases[] = {
      {"the writer's bytes", written, true},
      {"a digit changed", QByteArray(written).replace("0.0123", "0.0124"), false},
      {"the last row missing", written.left(lastRow), false},
      {"the last line end missing", written.chopped(2), false},
      {"a byte more", written + "\n", false},
      {"a row more", written + written.mid(lastRow), false},
      {"nothing", QByteArray(), false},
  };
  for (const auto &c : cases) {
    QFile file(path("record.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.file);
    file.close();
    EXPECT_EQ(csv::readBackMismatch(path("record.csv"), store, settings).isEmpty(), c.holds) << c.what;
  }
  EXPECT_FALSE(csv::readBackMismatch(path("missing.csv"), store, settings).isEmpty());
}
