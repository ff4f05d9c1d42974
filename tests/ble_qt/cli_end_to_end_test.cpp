// `kelvra-cli scan` and `record` as real processes on Qt Bluetooth's BlueZ back end against the
// stand-in; the process inherits the private bus from this one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "end_to_end_fixture.h"

using namespace end_to_end;

namespace {

// Runs the command-line program as a child process and keeps both of its output streams for the
// checks. Output files go to a temporary folder that is removed with the fixture.
class CliEndToEnd : public QtBlePlatformEndToEnd {
 protected:
  // Exit status; standard output in `output`.
  int cli(const QStringList &args) {
    QProcess process;
    process.start(QDir(qEnvironmentVariable("KELVRA_BINARY_DIR")).filePath("kelvra-cli"), args);
    EXPECT_TRUE(process.waitForFinished(60000));
    output = process.readAllStandardOutput();
    errors = process.readAllStandardError();
    // A crash becomes -1, so it cannot pass for an exit code the program chose.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }
  QByteArray output, errors;
  QTemporaryDir folder;
};

}  // namespace

TEST_F(CliEndToEnd, ScanHearsThePairedSensorWithItsStatusBlock) {
  ASSERT_EQ(cli({"scan", "--seconds", "3"}), 0) << errors.toStdString();
  QJsonObject sensor;
  for (const QByteArray &line : output.split('\n')) {
    // A line that is not a JSON object parses to an empty one, whose name cannot match, so other
    // output is skipped.
    const QJsonObject object = QJsonDocument::fromJson(line).object();
    if (object["name"].toString() == PairedName) sensor = object;
  }
  ASSERT_FALSE(sensor.isEmpty()) << output.toStdString();
  EXPECT_EQ(sensor["address"].toString(), PairedAddress);
  EXPECT_TRUE(sensor["paired"].toBool());
  EXPECT_LT(sensor["rssi"].toInt(), 0);
  EXPECT_TRUE(sensor["statusBlock"].isObject());
}

TEST_F(CliEndToEnd, ScanSaysWhenBluetoothIsSwitchedOff) {
  // The adapter has to be off before the process starts. The scan then ends with status 2 and a
  // message on standard error.
  ASSERT_TRUE(standIn().steer(QStringLiteral("powered 0")));
  EXPECT_EQ(cli({"scan", "--seconds", "1"}), 2);
  EXPECT_FALSE(errors.isEmpty());
}

TEST_F(CliEndToEnd, RecordSavesAShortMeasurementAndRemovesItsJournal) {
  const QString out = folder.filePath("e2e.csv");
  const QString journals = folder.filePath("journals");
  // Names its own journal folder, so the last check looks at journals of this run alone.
  ASSERT_EQ(
      cli({"record", "--sensors", "123456-789", "--seconds", "3", "--out", out, "--journal-dir", journals}),
      0)
      << errors.toStdString();
  // The first line printed is the progress after one second.
  EXPECT_TRUE(output.startsWith("elapsed 00:00:01, samples ")) << output.toStdString();
  QFile file(out);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().split('\n');
  EXPECT_TRUE(lines[0].startsWith("S/N," + PairedName.toLatin1()));
  // Requires more than 15 pieces after splitting at line ends, so a file holding little more than
  // its header fails.
  EXPECT_GT(lines.size(), 5 + 10);
  EXPECT_TRUE(QDir(journals).entryList({"*.kjournal"}, QDir::Files).isEmpty());
}
