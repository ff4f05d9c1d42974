// `kelvra-cli record`, `recover` and `scan` as real processes on the demo's simulated sensors.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>

#include "cli/cli_files_fixture.h"
#include "tests/files/journal/journal_fixtures.h"

namespace {

// Captures 1 to 3 are the elapsed time, 4 and 5 the samples of the two channels, 6 and 7 the lost
// ones. The anchors make any other text on the line a mismatch.
const QRegularExpression ProgressLine(
    R"(^elapsed (\d\d):(\d\d):(\d\d), samples (\d+),(\d+), lost (\d+),(\d+)$)");

// Adds to the file helpers what recordings need: arguments, a look into the journal folder, and a
// way to interrupt a run at a known point. Each run gets a journal folder of its own, so the
// journals counted there belong to that run.
class Record : public CliFilesTest {
 protected:
  // The seed is fixed so that two runs produce the same samples and can be compared row by row;
  // only the paths and the duration vary.
  QStringList recordArgs(const QString &out, const QString &journals, int seconds) const {
    return {"record", "--simulate", "--channels",    "2",
            "--seed", "7",          "--seconds",     QString::number(seconds),
            "--out",  out,          "--journal-dir", journals};
  }
  // Returns bare file names, which callers join with the folder again. A folder that does not
  // exist gives an empty list too.
  QStringList journalsIn(const QString &dir) const {
    return QDir(dir).entryList({"*.kjournal"}, QDir::Files);
  }
  // The data rows of a measurement file without their TIME field: two runs differ only there.
  QStringList rowsWithoutTime(const QString &path) const {
    // Drops the five header lines and the empty part after the last line end. A file that cannot
    // be opened gives an empty list.
    QStringList rows = QString::fromLatin1(contents(path)).split("\r\n", Qt::SkipEmptyParts).mid(5);
    for (QString &row : rows) row = row.mid(row.indexOf(u','));
    return rows;
  }
  // Starts a long recording and reads its progress until `seconds` have elapsed; the samples of
  // both channels then.
  int startAndWait(QProcess &process, const QStringList &args, int seconds) {
    process.start(program, args);
    EXPECT_TRUE(process.waitForStarted());
    // Ends when nothing arrives for 20 seconds or the process exits; both are reported as a
    // failure below, with 0 returned.
    while (process.waitForReadyRead(20000)) {
      // Takes complete lines only; a line that has arrived in part stays buffered until the rest
      // comes.
      while (process.canReadLine()) {
        const QString line = QString::fromLatin1(process.readLine()).trimmed();
        const auto match = ProgressLine.match(line);
        EXPECT_TRUE(match.hasMatch()) << line.toStdString();
        // Compares the seconds field alone, without minutes, so `seconds` must be below 60. The
        // larger of the two sample counts is returned, to be held against the number of rows in
        // the file.
        if (match.hasMatch() && match.captured(3).toInt() >= seconds)
          return std::max(match.captured(4).toInt(), match.captured(5).toInt());
      }
    }
    ADD_FAILURE() << "no progress: " << process.readAllStandardError().toStdString();
    return 0;
  }
  QString dir(const QString &name) const { return folder.filePath(name); }
};

}  // namespace

// The recording is killed without warning; its journal gives back what it had recorded up to the
// last second, row for row equal to a run of the same seed that was not interrupted.
TEST_F(Record, AKilledRecordingIsRecoveredFromItsJournalToTheLastSecond) {
  // This uninterrupted run is the reference. Its 8 seconds must outlast the other recording, which
  // is killed soon after 4, so that every recovered row has a counterpart.
  ASSERT_EQ(run(recordArgs(dir("whole.csv"), dir("whole"), 8)), 0);
  const QStringList lines = QString::fromLatin1(output).split('\n', Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 7);
  for (const QString &line : lines) EXPECT_TRUE(ProgressLine.match(line).hasMatch()) << line.toStdString();
  EXPECT_TRUE(journalsIn(dir("whole")).isEmpty());
  const QStringList whole = rowsWithoutTime(dir("whole.csv"));

  QProcess killed;
  // Asking for 600 seconds keeps the recording from ending by itself before the kill.
  const int samplesAtKill = startAndWait(killed, recordArgs(dir("killed.csv"), dir("killed"), 600), 4);
  // SIGKILL cannot be caught, so the program gets no chance to save or to tidy up.
  ASSERT_EQ(::kill(static_cast<pid_t>(killed.processId()), SIGKILL), 0);
  killed.waitForFinished();
  // The measurement file does not exist at this point, so the recovered rows can come only from
  // the journal.
  EXPECT_FALSE(QFile::exists(dir("killed.csv")));
  const QStringList journals = journalsIn(dir("killed"));
  ASSERT_EQ(journals.size(), 1);

  ASSERT_EQ(run({"recover", QDir(dir("killed")).filePath(journals[0]), "--out", dir("recovered.csv")}), 0);
  EXPECT_TRUE(output.contains("records recovered")) << output.toStdString();
  EXPECT_TRUE(output.contains("not finished")) << output.toStdString();
  const QStringList recovered = rowsWithoutTime(dir("recovered.csv"));
  // With 80 samples reported before the kill, at least 60 rows must come back.
  EXPECT_GE(recovered.size(), samplesAtKill - 20) << "more than a second at 20 Hz was lost";
  ASSERT_LE(recovered.size(), whole.size());
  EXPECT_EQ(recovered, whole.mid(0, recovered.size()));
}

TEST_F(Record, SigtermStopsCleanlySavesAndRemovesTheJournal) {
  QProcess process;
  const QStringList args = recordArgs(dir("stopped.csv"), dir("stopped"), 600);
  const int samplesBeforeStop = startAndWait(process, args, 2);
  ASSERT_GT(samplesBeforeStop, 0);
  // Seeing the journal during the run makes its absence at the end proof that it was removed.
  EXPECT_EQ(journalsIn(dir("stopped")).size(), 1);
  process.terminate();
  // The limit of 30 seconds is far below the 600 asked for, so finishing in time means that the
  // signal ended the recording.
  ASSERT_TRUE(process.waitForFinished(30000));
  // A process that died of the signal would report CrashExit instead.
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  // What had been recorded when the stop was asked for is all in the file.
  EXPECT_GE(rowsWithoutTime(dir("stopped.csv")).size(), samplesBeforeStop);
  EXPECT_TRUE(journalsIn(dir("stopped")).isEmpty());
}

TEST_F(Record, RecoverRefusesWhatIsNoJournalWithStatus2) {
  // The first input exists but is a CSV file, the second does not exist; both give 2 and leave no
  // output file.
  const QString csv = file("a.csv", "S/N,Rk730-1\r\n");
  EXPECT_EQ(run({"recover", csv, "--out", dir("out.csv")}), 2);
  EXPECT_EQ(run({"recover", dir("missing.kjournal"), "--out", dir("out.csv")}), 2);
  EXPECT_FALSE(QFile::exists(dir("out.csv")));
}

// What `recover` says is what it wrote: as many records as the file has rows, what damage was
// skipped, and what was assumed for a lost header.
TEST_F(Record, RecoverSaysWhatItSkippedAndAssumedAndCountsTheRowsItWrote) {
  using namespace journal_fixtures;
  const QString made = dir("made.kjournal");
  ASSERT_TRUE(write(made));
  const QByteArray good = bytesOf(made);
  QByteArray damagedRecord = good;
  // XOR with 1 flips the lowest bit, so the byte differs from the good one whatever its value was.
  damagedRecord[firstRecordOffset() + 20] = char(damagedRecord[firstRecordOffset() + 20] ^ 1);
  QByteArray damagedHeader = good;
  damagedHeader[journal::FileHeaderSize + 4] = char(damagedHeader[journal::FileHeaderSize + 4] ^ 1);
  ASSERT_TRUE(writeKinds(dir("fillers.kjournal"), {RecordKind::Sample, RecordKind::Sample, RecordKind::Sample,
                                                   RecordKind::Blank, RecordKind::Blank}));
  // `said` is compared with the start of the output only. The damaged record still leaves 6 rows
  // because the lost one is written as a blank row, and the blank records among the fillers count
  // as recovered, 3 + 2 = 5, without being called damage.
  struct Case {
    const char *name;
    QByteArray bytes;  // empty: the journal made above
    QString said;
    int rows;
  } cases[] = {
      {"a damaged record", damagedRecord,
       QString("6 records recovered, damaged parts (%1 bytes) were skipped, the 1 records lost in them are "
               "blank rows, written to ")
           .arg(RecordBlockSize),
       6},
      {"a damaged header", damagedHeader,
       QString("6 records recovered, damaged parts (%1 bytes) were skipped, written to ")
               .arg(firstRecordOffset() - journal::FileHeaderSize) +
           dir("out.csv") +
           "\nThe journal's header is damaged, so these settings are assumed: rate 20 samples/s (found from "
           "the records' times), ranges ±2 G and ±125 deg/s, fat thickness 3.0 mm, the first sensor's "
           "serial from the file's name.\n",
       6},
      {"fillers at the end", QByteArray(), "5 records recovered, written to ", 5},
  };
  for (const Case &c : cases) {
    // The name matters: when the header is damaged, the first sensor's serial is taken from it.
    const QString journal = dir("20261215-095958_230415-101.kjournal");
    ASSERT_TRUE(put(journal, c.bytes.isEmpty() ? bytesOf(dir("fillers.kjournal")) : c.bytes));
    ASSERT_EQ(run({"recover", journal, "--out", dir("out.csv")}), 0) << c.name;
    EXPECT_TRUE(QString::fromUtf8(output).startsWith(c.said)) << c.name << ": " << output.toStdString();
    EXPECT_EQ(rowsWithoutTime(dir("out.csv")).size(), c.rows) << c.name;
    // Without this, a later case could count the rows left by the one before.
    QFile::remove(dir("out.csv"));
  }
}

TEST_F(Record, ScanListsTheDemoSensorsWithTheirStatusBlocks) {
  ASSERT_EQ(run({"scan", "--simulate", "--seconds", "1.5"}), 0);
  // Keyed by name, so a sensor printed several times keeps its latest line.
  QMap<QString, QJsonObject> heard;
  for (const QByteArray &line : output.split('\n')) {
    if (line.isEmpty()) continue;
    const QJsonDocument document = QJsonDocument::fromJson(line);
    ASSERT_TRUE(document.isObject()) << line.toStdString();
    heard[document["name"].toString()] = document.object();
  }
  ASSERT_TRUE(heard.contains("Rk730-230415-101"));
  ASSERT_TRUE(heard.contains("Rk730-230415-104"));
  const QJsonObject idle = heard["Rk730-230415-101"];
  EXPECT_TRUE(idle["paired"].toBool());
  EXPECT_FALSE(idle["address"].toString().isEmpty());
  const QJsonObject block = idle["statusBlock"].toObject();
  EXPECT_FALSE(block["measuring"].toBool());
  // An absent status block would also read as not measuring; it would give a battery of 0 and fail
  // here.
  EXPECT_NEAR(block["battery"].toDouble(), 3.05, 0.01);
  EXPECT_TRUE(heard["Rk730-230415-104"]["statusBlock"].toObject()["measuring"].toBool());
}
