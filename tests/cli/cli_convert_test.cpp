/*
 * Converts CSV files and checks that a good one comes back byte for byte and that a failed read
 * creates no output.
 */
#include "tests/cli/cli_files_fixture.h"
#include "tests/files/csv/csv_fixtures.h"

using CliConvert = CliFilesTest;

TEST_F(CliConvert, WritesTheSameFileAgain) {
  QByteArray original = csv_fixtures::OneChannelFile;
  const QString in =
      file(QStringLiteral("in.csv"), original.replace("\r\n", "\n"));  // line ends are made CR LF
  const QString out = folder.filePath(QStringLiteral("out.csv"));
  ASSERT_EQ(run({QStringLiteral("convert"), in, out}), 0);
  // Compared with the fixture, because replace() has changed original itself.
  EXPECT_EQ(contents(out), csv_fixtures::OneChannelFile);
}

TEST_F(CliConvert, NothingIsWrittenAfterAReadError) {
  const QString out = folder.filePath(QStringLiteral("out.csv"));
  // The status tells the failures apart: 2 for unreadable content, 3 for a missing input, 4 for an
  // output that can't be created.
  EXPECT_EQ(run({QStringLiteral("convert"), file(QStringLiteral("bad.csv"), "garbage\r\n"), out}), 2);
  EXPECT_FALSE(QFile::exists(out));
  EXPECT_EQ(run({QStringLiteral("convert"), folder.filePath(QStringLiteral("missing.csv")), out}), 3);
  EXPECT_FALSE(QFile::exists(out));
  const QString in = file(QStringLiteral("in.csv"), csv_fixtures::OneChannelFile);
  EXPECT_EQ(run({QStringLiteral("convert"), in, folder.filePath(QStringLiteral("no/such/folder.csv"))}), 4);
}
