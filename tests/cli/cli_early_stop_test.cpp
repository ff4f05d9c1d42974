#include <QJsonObject>

#include "tests/cli/cli_files_fixture.h"
#include "tests/files/csv/csv_fixtures.h"

namespace {

// The fixture's three rows with an empty line before the last: the rows end at line 8.
QByteArray stoppedFile() {
  QByteArray text = csv_fixtures::OneChannelFile;
  return text.insert(text.indexOf("00:00:02"), "\r\n");
}

}  // namespace

using CliEarlyStop = CliFilesTest;

// info says where the rows ended and why, with its exit status unchanged.
TEST_F(CliEarlyStop, InfoSaysWhereTheRowsEnded) {
  ASSERT_EQ(run({QStringLiteral("info"), file(QStringLiteral("a.csv"), stoppedFile())}), 0);
  const QJsonObject info = parsedJson(output);
  EXPECT_TRUE(info[QStringLiteral("error")].isNull());
  EXPECT_EQ(info[QStringLiteral("dataLength")].toInt(), 2);
  EXPECT_EQ(info[QStringLiteral("stopped")].toObject(),
            (QJsonObject{{"line", 8}, {"reason", "an empty line"}}));

  ASSERT_EQ(run({QStringLiteral("info"), file(QStringLiteral("b.csv"), csv_fixtures::OneChannelFile)}), 0);
  EXPECT_FALSE(parsedJson(output).contains(QStringLiteral("stopped")));
}

// A command that writes what it read refuses a read that stopped early unless given --partial, which
// writes the rows read; either way it says so.
TEST_F(CliEarlyStop, WritingCommandsNeedPartial) {
  const QString in = file(QStringLiteral("a.csv"), stoppedFile());
  const struct {
    const char *name;
    QString out;
  } cases[] = {
      {"convert", folder.filePath(QStringLiteral("out.csv"))},
      {"export", folder.filePath(QStringLiteral("out.snirf"))},
      {"export", folder.filePath(QStringLiteral("out.edf"))},
      {"export", folder.filePath(QStringLiteral("out.fit"))},
  };
  for (const auto &c : cases) {
    const QString command = QString::fromLatin1(c.name);
    EXPECT_EQ(run({command, in, c.out}), 1) << c.name;
    EXPECT_FALSE(QFile::exists(c.out)) << c.name;
    EXPECT_TRUE(errors.contains("line 8 (an empty line)")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("--partial")) << errors.toStdString();
    EXPECT_EQ(run({command, in, c.out, QStringLiteral("--partial")}), 0) << c.name << errors.toStdString();
    EXPECT_TRUE(QFile::exists(c.out)) << c.name;
    EXPECT_TRUE(errors.contains("the 2 rows before it were read")) << errors.toStdString();
  }
  ASSERT_EQ(run({QStringLiteral("info"), folder.filePath(QStringLiteral("out.csv"))}), 0);
  EXPECT_EQ(parsedJson(output)[QStringLiteral("dataLength")].toInt(), 2);
  // The reviews read the rows before the stop, and say so on standard error.
  EXPECT_EQ(run({QStringLiteral("stats"), in}), 0);
  EXPECT_TRUE(errors.contains("line 8 (an empty line)")) << errors.toStdString();
}
