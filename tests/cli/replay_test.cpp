/*
 * Replays text captures of sensor notifications through `kelvra-cli replay` and checks the
 * commands it prints, its messages, its exit status and the CSV it saves. A test first queues
 * capture lines in `lines`; `run` then writes them to the capture file and starts the program, and
 * `written` reads the result back. The queue survives a run, so a test can change one line and
 * replay again. The fixture is built anew for each test, with its own temporary folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "data/sample.h"
#include "protocol/packet_bytes.h"

namespace {

using packet_bytes::framed;
using packet_bytes::sampleBody;

// `out` mixes the commands to the sensors, which start with "> ", with the program's closing
// messages, in the order printed.
struct ReplayRun {
  int status = -1;
  QStringList out;  // stdout lines
  QString err;
};

struct Replay : ::testing::Test {
  // Must stay declared before the two paths, since their initialisers use it.
  QTemporaryDir dir;
  QString capturePath = dir.filePath("capture.txt");
  QString outPath = dir.filePath("OUT.csv");
  QStringList lines;

  // Queues one notification: time 100, channel 1 and the bytes 7b 7d become "100 1 7b 7d". Times
  // may repeat but must not go back, or the replay stops at that line.
  void add(qint64 ms, int ch, const QByteArray &bytes) {
    lines << QStringLiteral("%1 %2 %3").arg(ms).arg(ch).arg(QString::fromLatin1(bytes.toHex(' ')));
  }
  // Announces on channel 1 how many records the upload will bring, so it has to be queued ahead of
  // them.
  void header(qint64 ms, uint32_t count) {
    packet_bytes::Header h;
    h.count = count;
    add(ms, 1, framed(packet_bytes::headerBody(h)));
  }
  // Records first..last-1 of an upload, `perLine` to a notification.
  void records(qint64 ms, int first, int last, int perLine = 4) {
    // `last` is exclusive and each notification is 1 ms later than the one before: records(200, 0,
    // 20) makes five lines at 200 to 204 with four records each. The cast wraps the sequence
    // number after 255.
    for (int i = first; i < last; i += perLine) {
      QByteArray bytes;
      for (int j = i; j < std::min(last, i + perLine); ++j)
        bytes += framed(sampleBody(static_cast<uint8_t>(j)));
      add(ms++, 1, bytes);
    }
  }
  // Replays the capture of `lines`, or the capture file as it is when there are none.
  ReplayRun run(QStringList options) {
    // An empty queue leaves the capture file alone, which lets a test write a large one itself.
    if (!lines.isEmpty()) {
      QFile file(capturePath);
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(lines.join('\n').toLatin1() + '\n');
    }
    QProcess process;
    // The fraction .600 keeps two times apart: the commands carry 09:30:05, while a measurement's
    // START line carries 09:30:04.
    process.start(
        QDir(qEnvironmentVariable("KELVRA_BINARY_DIR")).filePath("kelvra-cli"),
        QStringList{"replay", capturePath, "--out", outPath, "--start", "2022/10/12 09:30:04.600"} + options);
    EXPECT_TRUE(process.waitForFinished(60000));
    ReplayRun result;
    result.status = process.exitCode();
    result.out = QString::fromLatin1(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
  }
  // The lines of OUT.csv: five header lines, then one row per sample.
  QStringList written() {
    QFile file(outPath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList rows = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    // The file ends with a line end, so the split leaves an empty last part that would count as a
    // row.
    if (!rows.isEmpty() && rows.last().isEmpty()) rows.removeLast();
    return rows;
  }
};

TEST_F(Replay, TwoChannelMeasurementRunsLikeTheProgram) {
  lines << "# two sensors, channel 2 loses sample 10"
        << "";
  for (int i = 0; i < 30; ++i) {
    add(100 + 50 * i, 1, framed(sampleBody(static_cast<uint8_t>(i), i == 5 ? 0x8000 : 0)));
    if (i != 10) add(100 + 50 * i, 2, framed(sampleBody(static_cast<uint8_t>(i))));
  }
  const ReplayRun r = run({"--channels", "2", "--id", "000001-001,000002-002", "--thick", "10,110", "--rate",
                           "0", "--gyro", "4", "--auto-off", "10"});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  // The thickness 10 is sent as 010 and saved as 1.0. In 04 the first digit is the acceleration
  // range and the second the gyro range, and the final 10 is the auto-off value.
  EXPECT_EQ(r.out, QStringList({"> RS,221012093005 ST0,010,04,000,10", "> RS,221012093005 ST0,110,04,000,10",
                                "> ED", "> ED"}));
  const QStringList csv = written();
  // Channel 1 sends 30 samples but 29 rows are expected, and sample 5 stands in the fifth row, so
  // one sample before it gets no row. The sample that channel 2 loses does not cost a row.
  ASSERT_EQ(csv.size(), 5 + 29);
  EXPECT_TRUE(csv[0].startsWith("S/N,Rk730-000001-001,RATE,50,TH, 1.0,RANGE,2,2000")) << csv[0].toStdString();
  EXPECT_TRUE(csv[0].endsWith("S/N,Rk730-000002-002,TH,11.0")) << csv[0].toStdString();
  EXPECT_TRUE(csv[1].startsWith("START 2022/10/12 09:30:04")) << csv[1].toStdString();
  EXPECT_EQ(csv[5 + 4].split(',')[3], "S2") << "the event marked on sensor 1 with sample 5";
  // TIME and SEQ, then 13 columns for each channel, make 28.
  EXPECT_EQ(csv[5 + 28].split(',').size(), 2 + 2 * 13);
}

TEST_F(Replay, WithoutAutoOffTheSensorsDoNotTakeTheField) {
  add(100, 1, framed(sampleBody(0)));
  const ReplayRun r = run({"--acc", "3"});
  // The command ends after 000 here; the auto-off field is left out altogether, not sent as zero.
  EXPECT_EQ(r.out, QStringList({"> RS,221012093005 ST0,030,30,000", "> ED"}));
}

// Channel 2 falls silent after 500 ms; the eleventh tick after its last packet is due at 11000 ms.
TEST_F(Replay, SupervisionTicksRunBeforeTheLineThatIsDue) {
  add(100, 2, framed(sampleBody(0)));
  add(200, 1, framed(sampleBody(0)));
  add(500, 2, framed(sampleBody(1)));
  // Channel 1 keeps sending once a second up to 10200 ms, so that only channel 2 can be found
  // silent.
  for (int s = 1; s <= 10; ++s) add(200 + 1000 * s, 1, framed(sampleBody(static_cast<uint8_t>(s))));
  const QStringList options{"--channels", "2", "--id", "A,B"};

  lines << "10999 1 " + QString::fromLatin1(framed(sampleBody(11)).toHex());
  ReplayRun r = run(options);
  // `mid(2)` skips the start commands of the two sensors. At 10999 ms the ticks from 1000 to 10000
  // have run, and both sensors are still told to stop.
  EXPECT_EQ(r.out.mid(2), QStringList({"> ED", "> ED"})) << "ten ticks: channel 2 still counts as alive";

  // One millisecond later the eleventh tick is due and runs ahead of the line, so only one stop
  // command is left.
  lines.last() = "11000 1 " + QString::fromLatin1(framed(sampleBody(11)).toHex());
  r = run(options);
  EXPECT_EQ(r.out.mid(2), QStringList({"> ED"})) << "the tick at 11000 reports channel 2 lost first";
}

TEST_F(Replay, SensorCheckSavesNothing) {
  for (int i = 0; i < 5; ++i)
    add(100 * i, 1, framed(packet_bytes::checkBody(static_cast<uint8_t>(i), 900, 1, 2)));
  const ReplayRun r = run({"--mode", "check", "--rate", "3"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, QStringList({"> RS,221012093005 CK3", "> ED"}));
  EXPECT_FALSE(QFile::exists(outPath));
}

TEST_F(Replay, CompletedUploadIsSavedAndCleared) {
  header(100, 20);
  records(200, 0, 20);
  add(300, 2, framed(sampleBody(0)));  // channel 2 takes no part in an upload
  const ReplayRun r = run({"--mode", "upload", "--channels", "2"});
  EXPECT_EQ(r.status, 0);
  // All 20 announced records arrived, so the sensor's storage is cleared; the two tests below
  // expect "> GC" in its place.
  EXPECT_EQ(r.out, QStringList({"> RS,221012093005 GS4", "> @CLR", "Storage data upload completed.",
                                "20/20  100% Received."}));
  const QStringList csv = written();
  ASSERT_EQ(csv.size(), 5 + 20);
  EXPECT_TRUE(csv[0].startsWith("S/N,Rk730-000000-000,RATE,1000,TH, 3.5")) << csv[0].toStdString();
  EXPECT_EQ(csv[1], "START 2022/10/12 09:30:05");
  // Twenty records at 1000 ms span 19 steps: 09:30:05 + 19 s = 09:30:24.
  EXPECT_EQ(csv[2], "END   2022/10/12 09:30:24");
}

TEST_F(Replay, UnfinishedUploadIsCancelledAndKeptInTheSensor) {
  header(100, 2500);
  // A hundred notifications of ten records bring 1000 of the 2500 announced, hence 40%.
  records(200, 0, 1000, 10);
  const ReplayRun r = run({"--mode", "upload"});
  EXPECT_EQ(r.out, QStringList({"> RS,221012093005 GS4", "> GC", "Storage data upload aborted.",
                                "1000/2500  40% Aborted."}));
  EXPECT_EQ(written().size(), 5 + 1000) << "the records received are saved";
}

TEST_F(Replay, UploadWithAGapSavesNothing) {
  header(100, 12);
  records(200, 0, 4);
  // Records 0 to 3 and 5 to 12 are 12 in all, as many as announced, so the count alone looks
  // complete; the jump from 3 to 5 is what cancels the upload.
  records(300, 5, 13, 8);  // the gap and the last records in one notification
  const ReplayRun r = run({"--mode", "upload"});
  EXPECT_EQ(r.out, QStringList({"> RS,221012093005 GS4", "> GC", "Canceled due to communication error.",
                                "12/12  100% Aborted."}));
  EXPECT_FALSE(QFile::exists(outPath));
}

// The simulated sensors' capture replays as a measurement of 20 s at 100 ms per sample.
TEST_F(Replay, SimulatedTwoSensorCaptureReplays) {
  QProcess simulate;
  simulate.start(
      QDir(qEnvironmentVariable("KELVRA_BINARY_DIR")).filePath("kelvra-cli"),
      {"simulate", "--seconds", "20", "--rate", "1", "--channels", "2", "--seed", "7", "--out", capturePath});
  ASSERT_TRUE(simulate.waitForFinished(60000));
  ASSERT_EQ(simulate.exitCode(), 0) << simulate.readAllStandardError().toStdString();
  QFile capture(capturePath);
  ASSERT_TRUE(capture.open(QIODevice::ReadOnly));
  // Filled from the simulated capture, since `run` writes `lines` over the same file.
  lines = QString::fromLatin1(capture.readAll()).split('\n', Qt::SkipEmptyParts);
  capture.close();

  const ReplayRun r = run({"--channels", "2", "--id", "100000-001,100000-002", "--rate", "1"});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringList({"> RS,221012093005 ST1,030,00,000", "> RS,221012093005 ST1,030,00,000",
                                "> ED", "> ED"}));
  const QStringList csv = written();
  // 20 s at 100 ms are at most 200 rows; up to ten fewer are accepted.
  EXPECT_GE(csv.size(), 5 + 190);
  EXPECT_LE(csv.size(), 5 + 200);
}

TEST_F(Replay, UnreadableLinesStopWithTheirNumber) {
  struct Case {
    QString line;
    const char *reason;
  } cases[] = {
      {"300 3 7b7d", "bad channel"},
      {"300 1 7b7", "odd number of hex digits"},
      {"300 1 7b 7z", "bad hex digit"},
      {"300 1", "no notification bytes"},
      {"x 1 7b7d", "bad milliseconds"},
      {"-5 1 7b7d", "bad milliseconds"},
      {"150 1 7b7d", "milliseconds go back"},
      {"300 1 7 b", "odd number of hex digits"},
      // Later than ten thousand years: no clock gets there.
      {"400000000000000 1 7b7d", "lie beyond any date"},
      {"300 1 " + QString(3000000, u'a'), "line longer than 2048 bytes"},
      {"# " + QString(3000, u'#'), "line longer than 2048 bytes"},
  };
  for (const Case &c : cases) {
    // The comment and the blank line count in the numbering, which puts the bad line at 4. The
    // time 200 before it is what makes 150 go back.
    lines = QStringList{"# comment", "200 1 7B 7D", "", c.line, "400 1 7b7d"};
    const ReplayRun r = run({});
    // Shortened because one case is a line of three million characters.
    const std::string shown = c.line.left(40).toStdString();
    EXPECT_EQ(r.status, 1) << shown;
    EXPECT_TRUE(r.err.contains("capture.txt:4: ")) << shown << " " << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.reason)) << shown << " " << r.err.toStdString();
  }
}

// A line later than a full store at 5 s per sample ends the replay as a full store ends a measurement:
// the rows recorded are saved, and the line is named. The supervision ticks are not run up to it.
TEST_F(Replay, LineBeyondTheLongestRecordEndsTheReplay) {
  for (int i = 0; i < 30; ++i) add(200 + 50 * i, 1, framed(sampleBody(static_cast<uint8_t>(i))));
  lines << "1000000000000 1 7b7d"
        << "1000000000050 1 7b7d";
  const ReplayRun r = run({});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("capture.txt:31: milliseconds 1000000000000 lie beyond the longest record"))
      << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("the replay ends there")) << r.err.toStdString();
  EXPECT_EQ(written().size(), 5 + 30);
  EXPECT_EQ(r.out.last(), "> ED");
}

// A full store ends the replay as it ends a measurement: the next sample of that sensor cannot be
// stored, so the rows are saved there and the store's being full is said.
TEST_F(Replay, FullStoreEndsTheReplay) {
  {
    QFile file(capturePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray hex[256];
    // Sequence numbers repeat after 256, so each packet is built once and reused for the more than
    // half a million lines.
    for (int seq = 0; seq < 256; ++seq) hex[seq] = framed(sampleBody(static_cast<uint8_t>(seq))).toHex();
    // Ten samples more than fit, so the store fills up before the capture ends.
    for (qint64 i = 0; i < MaxSamples + 10; ++i)
      file.write(QByteArray::number(100 + 50 * i) + " 1 " + hex[i % 256] + '\n');
  }
  const ReplayRun r = run({});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("the store of CH1 is full (576000 samples): the measurement ends here"))
      << r.err.toStdString();
  EXPECT_EQ(written().size(), 5 + MaxSamples);
  EXPECT_EQ(r.out.last(), "> ED");
}

TEST_F(Replay, BadCommandLines) {
  add(100, 1, framed(sampleBody(0)));
  // Two channels without `--id` are refused when measuring, though the upload test above runs
  // without it. The date is refused because February has no 30th.
  for (const QStringList &options :
       {QStringList{"--mode", "fast"}, QStringList{"--rate", "6"}, QStringList{"--auto-off", "20"},
        QStringList{"--channels", "2"}, QStringList{"--start", "2022/02/30 10:00:00"},
        QStringList{"--bogus", "1"}}) {
    const ReplayRun r = run(options);
    EXPECT_EQ(r.status, 2) << options.join(' ').toStdString();
    // Nothing is printed for the sensors before the options have been accepted.
    EXPECT_TRUE(r.out.isEmpty());
  }
}

}  // namespace
