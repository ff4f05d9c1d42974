/*
 * Saves a record together with its marks file, a tab-separated text beside the CSV, and reads both
 * back to see which marks keep their label, duration and channel. The CSV alone carries the row
 * and source of a mark; the sidecar adds the rest and is matched to the marks found in the CSV.
 * The tests go from a matching pair over a missing, a mismatched and a malformed sidecar to a save
 * that fails. All of them share one record and one temporary folder, set up anew for each test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "files/csv/csv_reader.h"
#include "files/csv/csv_writer.h"
#include "files/csv/mark_sidecar.h"
#include "support/comma_locales.h"
#include "tests/support/synthetic_record.h"

namespace {

// Thirty rows of two channels at 100 ms. The operator marked rows 5 ("cuff on", 2.5 s, sensor 1) and
// 10, where CH1 lost its sample, so the file cannot carry that mark; sensor 2 marked row 8.
class MarkSidecar : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.rateIndex = 1;
    synthetic::fillChannel(store, settings, 0, 30, [](double t) { return 60 + t; });
    synthetic::fillChannel(store, settings, 1, 30, [](double t) { return 70 - t; });
    // The sample is blanked while the mark on row 10 stays in the record, so record and file
    // disagree about the number of marks.
    RecordingAccess::record(store, 0, 10) = store.BlankData;
    store.addEvent(OperatorEvents, 5);
    store.addEvent(OperatorEvents, 10);
    store.addEvent(2, 8);
    store.describeMark(OperatorEvents, 5, {QStringLiteral("cuff on"), 2.5, 1});
  }
  QString path(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }
  static QByteArray contents(const QString &path) {
    QFile file(path);
    // A file that cannot be opened gives a text of its own, so it is not mistaken for an empty
    // one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
  }
  static void put(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    // A failed ASSERT leaves only this function, not the test that called it, and it compiles only
    // in a function that returns void.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // The file read back: its marks as "row label duration channel source" lines.
  QStringList readBack(const QString &csv, QString *problem = nullptr) {
    // Reading into fresh objects makes sure that nothing in the result comes from the record that
    // was saved.
    Recording read;
    AcquisitionSettings readSettings;
    ViewState view;
    const CsvReadResult result = csv::readMeasurementCsvFile(csv, read, readSettings, view);
    EXPECT_TRUE(result.ok()) << result.message.toStdString();
    // Set on each call, also to an empty text, so a problem from an earlier read does not linger.
    if (problem) *problem = result.sidecarProblem;
    QStringList lines;
    for (const Mark &m : read.marks())
      lines << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(m.row)
                   .arg(m.details.label)
                   .arg(m.details.duration)
                   .arg(m.details.channel)
                   .arg(m.source == MarkSource::Operator ? "operator" : "sensor");
    return lines;
  }

  QTemporaryDir folder;
  Recording store;
  AcquisitionSettings settings;
};

constexpr char Header[] = "onset\tduration\ttrial_type\tchannel\tsource\n";

}  // namespace

TEST_F(MarkSidecar, HoldsTheMarksTheFileCarriesInTheBidsEventsLayout) {
  NumericLocale german("de_DE.UTF-8");
  // The onset is the row times 0.1 s: row 5 gives 0.500 and row 8 gives 0.800, with decimal points
  // despite the German locale. Row 10 has no line. The mark nobody described is written with its
  // default label, no duration and its sensor as the channel.
  EXPECT_EQ(csv::sidecarText(store, settings), QByteArray(Header) +
                                                   "0.500\t2.500\tcuff on\t1\toperator\n"
                                                   "0.800\t0.000\tMark 2\t2\tsensor\n");
  // The suffix is replaced whatever its case, and a name without one simply gets the new ending.
  EXPECT_EQ(csv::sidecarPath(QStringLiteral("/data/rec.CSV")), QStringLiteral("/data/rec.events.tsv"));
  EXPECT_EQ(csv::sidecarPath(QStringLiteral("/data/rec")), QStringLiteral("/data/rec.events.tsv"));
}

TEST_F(MarkSidecar, LabelsDurationsAndChannelsComeBackWithTheFile) {
  // The channel is given as 0 here, yet 2 comes back: a sensor's mark belongs to the channel of
  // that sensor. The label tests that text outside ASCII and quotation marks survive, which the
  // CSV itself could not carry.
  store.describeMark(2, 8, {QString::fromUtf8("カフ解放 \"B\""), 0, 0});
  const QString csv = path("rec.csv");
  ASSERT_TRUE(csv::writeMeasurementCsvFile(csv, store, settings).ok());
  QString problem;
  EXPECT_EQ(readBack(csv, &problem),
            (QStringList{"5 cuff on 2.5 1 operator", QString::fromUtf8("8 カフ解放 \"B\" 0 2 sensor")}));
  EXPECT_EQ(problem, QString());

  // A reader that knows nothing of the sidecar finds the marks in the EVENT column as before.
  const QList<QByteArray> rows = contents(csv).split('\n');
  // Five header lines come first, so row n of the record is at index 5 + n.
  EXPECT_TRUE(rows[5 + 5].startsWith("00:00:00,5,3.9,S1,")) << rows[10].toStdString();
  EXPECT_TRUE(rows[5 + 8].contains(",3.9,S2,")) << rows[13].toStdString();

  // Without its sidecar the file's marks have their default labels, and nothing is reported.
  ASSERT_TRUE(QFile::remove(path("rec.events.tsv")));
  // An operator's mark falls back to channel 0 and a sensor's mark to its own channel.
  EXPECT_EQ(readBack(csv, &problem), (QStringList{"5 Mark 1 0 0 operator", "8 Mark 2 0 2 sensor"}));
  EXPECT_EQ(problem, QString());
}

TEST_F(MarkSidecar, ASidecarThatDoesNotMatchIsReportedAndOnlyItsMatchingLabelsAreKept) {
  const QString csv = path("rec.csv");
  ASSERT_TRUE(csv::writeMeasurementCsvFile(csv, store, settings).ok());
  // Only the first line names a mark, and its n/a is read as duration 0. Of the others, 0.55 s
  // lies between rows 5 and 6, 0.9 s is row 9 without a mark, and 0.8 s is row 8 but with channel
  // 1 where sensor 2 made the mark. That gives the three unmatched lines of the message, and row 8
  // is the one mark left without a line.
  put(path("rec.events.tsv"), QByteArray(Header) +
                                  "0.5\tn/a\tcuff on\t0\toperator\n"  // matches
                                  "0.55\t0\tbetween samples\t0\toperator\n"
                                  "0.9\t0\tno mark there\t0\toperator\n"
                                  "0.8\t0\twrong sensor\t1\tsensor\n");
  QString problem;
  EXPECT_EQ(readBack(csv, &problem), (QStringList{"5 cuff on 0 0 operator", "8 Mark 2 0 2 sensor"}));
  EXPECT_EQ(problem,
            QStringLiteral("The marks file %1 does not match the record's marks: 3 of its lines name "
                           "no mark of the record and 1 marks have no line there. Only the labels "
                           "of the marks that match were kept.")
                .arg(QDir::toNativeSeparators(path("rec.events.tsv"))));

  // The first text has commas and another heading. The second has the right heading, but a line
  // with a sixth field and one whose duration is no number. Unlike a mismatch, a wrong layout
  // gives up the whole sidecar, so both marks keep their default labels.
  const QByteArray notTheLayout[] = {"onset,duration\n0.5,0\n", QByteArray(Header) +
                                                                    "0.5\t0\tx\t0\toperator\tmore\n"
                                                                    "0.8\tlong\tx\t2\tsensor\n"};
  for (const QByteArray &text : notTheLayout) {
    put(path("rec.events.tsv"), text);
    EXPECT_EQ(readBack(csv, &problem), (QStringList{"5 Mark 1 0 0 operator", "8 Mark 2 0 2 sensor"}));
    EXPECT_TRUE(problem.contains(QStringLiteral("is not in the layout of a marks file")))
        << problem.toStdString();
  }
}

TEST_F(MarkSidecar, AFailedSaveLeavesTheFileAndItsSidecarAsTheyWere) {
  const QString csv = path("rec.csv");
  put(csv, "earlier record");
  // The sidecar's name is taken by a folder: the file must not change either.
  ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("rec.events.tsv")));
  const CsvWriteResult failed = csv::writeMeasurementCsvFile(csv, store, settings);
  EXPECT_EQ(failed.error, CsvWriteError::Write);
  EXPECT_TRUE(failed.message.startsWith(QStringLiteral("Unable to write the marks file")))
      << failed.message.toStdString();
  // The CSV may be replaced only once its sidecar could be written; otherwise new rows would stand
  // beside old marks.
  EXPECT_EQ(contents(csv), QByteArray("earlier record"));
  EXPECT_TRUE(QFileInfo(path("rec.events.tsv")).isDir());
  // Folders are left out of this listing and hidden files included, so the one entry is the CSV
  // itself and a leftover temporary file would be counted.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "a temporary file stayed";

  // A record without marks takes the stale sidecar of an earlier save away with it.
  ASSERT_TRUE(QDir(folder.path()).rmdir(QStringLiteral("rec.events.tsv")));
  put(path("rec.events.tsv"), QByteArray(Header) + "0.5\t0\told\t0\toperator\n");
  // Clears the samples and the marks, so the record is filled again to have something to save.
  store.clearForLoad();
  synthetic::fillChannel(store, settings, 0, 30, [](double) { return 60.0; });
  ASSERT_TRUE(csv::writeMeasurementCsvFile(csv, store, settings).ok());
  // Had the old sidecar stayed, the next read would compare its line with a record that has no
  // marks.
  EXPECT_FALSE(QFile::exists(path("rec.events.tsv")));
}
