/*
 * Checks what `kelvra-cli info` prints and returns for well-formed, malformed and absent files.
 * Each test writes a small CSV, runs the program on it and parses the JSON left in `output`. A run
 * replaces `output`, so its JSON has to be read before the next run starts.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "tests/cli/cli_files_fixture.h"
#include "tests/files/csv/csv_fixtures.h"

namespace {

// Builds the two slots of a per-channel field; the slot of the channel not in use is expected as
// 0, 0.0 or an empty string, not as null.
QJsonArray pair(const QJsonValue &a, const QJsonValue &b) {
  return QJsonArray{a, b};
}

}  // namespace

using CliInfo = CliFilesTest;

TEST_F(CliInfo, DescribesAFile) {
  ASSERT_EQ(run({QStringLiteral("info"), file(QStringLiteral("a.csv"), csv_fixtures::OneChannelFile)}), 0);
  const QJsonObject info = parsedJson(output);
  EXPECT_TRUE(info[QStringLiteral("error")].isNull());
  EXPECT_EQ(info[QStringLiteral("channelCount")].toInt(), 1);
  EXPECT_EQ(info[QStringLiteral("dataLength")].toInt(), 3);
  // The last of the three records carries StatusNoData, so channel 1 counts 2 although the length
  // is 3.
  EXPECT_EQ(info[QStringLiteral("dataCount")].toArray(), pair(2, 0));
  EXPECT_EQ(info[QStringLiteral("rateIndex")].toInt(), 4);
  EXPECT_EQ(info[QStringLiteral("accRange")].toInt(), 1);
  EXPECT_EQ(info[QStringLiteral("gyroRange")].toInt(), 4);
  EXPECT_EQ(info[QStringLiteral("fatThick")].toArray(), pair(3.0, 0.0));
  EXPECT_EQ(info[QStringLiteral("dataSerial")].toArray(), pair(QStringLiteral("Rk730-0042"), QString()));
  EXPECT_EQ(info[QStringLiteral("dataId")].toArray(), pair(QStringLiteral("0042"), QString()));
  EXPECT_EQ(info[QStringLiteral("startTime")].toArray()[0].toString(), QStringLiteral("2026/12/15 09:30:00"));
  EXPECT_EQ(info[QStringLiteral("lastTime")].toArray()[0].toString(), QStringLiteral("2026/12/15 09:30:02"));
  EXPECT_EQ(info[QStringLiteral("events")].toArray(),
            (QJsonArray{QJsonArray{0}, QJsonArray{1}, QJsonArray{}}));
  EXPECT_FALSE(info.contains(QStringLiteral("records")));
}

TEST_F(CliInfo, RecordsOfTheChannelsInUse) {
  const QString path = file(QStringLiteral("a.csv"), csv_fixtures::OneChannelFile);
  ASSERT_EQ(run({QStringLiteral("info"), path, QStringLiteral("--records")}), 0);
  const QJsonArray channels = parsedJson(output)[QStringLiteral("records")].toArray();
  // Only the channel in use gets a list here, while fields such as dataCount keep two slots.
  ASSERT_EQ(channels.size(), 1);
  const QJsonArray records = channels[0].toArray();
  ASSERT_EQ(records.size(), 3);
  const Sample b = csv_fixtures::sampleB();
  const QJsonArray expected{1,      1,        StatusError, b.vbat,   b.oxhb,   b.dxhb,   b.tohb,
                            b.sto2, b.acc[0], b.acc[1],    b.acc[2], b.gyr[0], b.gyr[1], b.gyr[2]};
  const QJsonArray second = records[1].toArray();
  ASSERT_EQ(second.size(), 14);
  // Both sides are narrowed to float, so digits beyond float precision in the printed numbers do
  // not matter.
  for (int i = 0; i < 14; ++i)
    EXPECT_EQ(static_cast<float>(second[i].toDouble()), static_cast<float>(expected[i].toDouble())) << i;
  EXPECT_EQ(records[2].toArray()[2].toInt(), StatusError | StatusNoData);
}

TEST_F(CliInfo, ExitStatusOfErrors) {
  ASSERT_EQ(run({QStringLiteral("info"), file(QStringLiteral("bad.csv"), "S/N,nobody,RATE,50,TH,3\r\n")}), 2);
  EXPECT_EQ(parsedJson(output)[QStringLiteral("error")].toString(), QStringLiteral("Data format error."));

  QByteArray unconvertible = csv_fixtures::OneChannelFile;
  unconvertible.replace("S2", "SX");
  ASSERT_EQ(run({QStringLiteral("info"), file(QStringLiteral("sx.csv"), unconvertible)}), 2);
  const QJsonObject info = parsedJson(output);
  EXPECT_EQ(info[QStringLiteral("error")].toString(),
            QStringLiteral("'X' is not a valid integer value (line 7)."));
  EXPECT_EQ(info[QStringLiteral("dataLength")].toInt(), 1);

  // A file that is not there gives status 3, where malformed content gives 2.
  EXPECT_EQ(run({QStringLiteral("info"), folder.filePath(QStringLiteral("missing.csv"))}), 3);
  EXPECT_FALSE(parsedJson(output)[QStringLiteral("error")].toString().isEmpty());
}
