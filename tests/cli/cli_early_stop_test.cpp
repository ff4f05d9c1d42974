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
// writes the rows read; either way it says so. An edit of the marks writes the input itself: refused,
// it leaves the file whole.
TEST_F(CliEarlyStop, WritingCommandsNeedPartial) {
  const QString in = file(QStringLiteral("a.csv"), stoppedFile());
  const auto out = [this](const char *name) { return folder.filePath(QString::fromLatin1(name)); };
  const struct {
    QStringList arguments;
    QString out;
  } cases[] = {
      {{"convert", in, out("out.csv")}, out("out.csv")},
      {{"export", in, out("out.snirf")}, out("out.snirf")},
      {{"export", in, out("out.edf")}, out("out.edf")},
      {{"export", in, out("out.fit")}, out("out.fit")},
      {{"render", in, "--out", out("out.png")}, out("out.png")},
      {{"events", in, "--add", "0.5", "cuff"}, out("a.events.tsv")},
  };
  // The reviews read the rows before the stop, and say so on standard error.
  for (const char *review : {"stats", "events"}) {
    EXPECT_EQ(run({QString::fromLatin1(review), in}), 0) << review;
    EXPECT_TRUE(errors.contains("line 8 (an empty line)")) << errors.toStdString();
  }
  for (const auto &c : cases) {
    const std::string name = c.arguments.join(' ').toStdString();
    EXPECT_EQ(run(c.arguments), 1) << name;
    EXPECT_FALSE(QFile::exists(c.out)) << name;
    EXPECT_TRUE(errors.contains("line 8 (an empty line)")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("--partial")) << errors.toStdString();
    EXPECT_EQ(contents(in), stoppedFile()) << name;
    EXPECT_EQ(run(c.arguments + QStringList{QStringLiteral("--partial")}), 0) << name << errors.toStdString();
    EXPECT_TRUE(QFile::exists(c.out)) << name;
    EXPECT_TRUE(errors.contains("the 2 rows before it were read")) << errors.toStdString();
  }
  ASSERT_EQ(run({QStringLiteral("info"), out("out.csv")}), 0);
  EXPECT_EQ(parsedJson(output)[QStringLiteral("dataLength")].toInt(), 2);
}
