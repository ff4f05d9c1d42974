/*
 * Lists and edits the marks of a recording through the events command, then checks the printed
 * JSON, the CSV file and the .events.tsv sidecar beside it. SetUp writes a fresh recording for
 * each test, and the helper runs the command on it and turns the JSON into short strings to
 * compare. Edits build on each other within a test, since they change the file on disk, while the
 * store in memory keeps the first two marks.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "files/csv/csv_writer.h"
#include "support/comma_locales.h"
#include "support/event_fields.h"
#include "tests/cli/cli_files_fixture.h"
#include "tests/support/synthetic_record.h"

namespace {

// Two channels of 40 s at 100 ms; the operator marked 5 s, sensor 2 marked 12 s.
class CliEvents : public CliFilesTest {
 protected:
  void SetUp() override {
    CliFilesTest::SetUp();
    // Set before the channels are filled and the file is written, as both are given these
    // settings.
    settings.rateIndex = 1;
    synthetic::fillChannel(store, settings, 0, 400, [](double t) { return 60 + t / 10; });
    synthetic::fillChannel(store, settings, 1, 400, [](double t) { return 70 - t / 10; });
    // Marks are placed by sample index: 50 samples of 0.1 s give 5 s, and 120 give 12 s.
    store.addEvent(OperatorEvents, 50);
    store.addEvent(2, 120);
    path = folder.filePath(QStringLiteral("rec.csv"));
    ASSERT_TRUE(csv::writeMeasurementCsvFile(path, store, settings).ok());
  }
  // The marks `kelvra-cli events` printed after `args`, one "onset duration label channel source" each.
  QStringList events(const QStringList &args = {}, const QProcessEnvironment &environment = {}) {
    // Expects success, so an edit that should be refused has to call run() directly.
    const int status = run(QStringList{QStringLiteral("events"), path} + args, environment);
    EXPECT_EQ(status, 0) << args.join(u' ').toStdString() << ": " << errors.toStdString();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(output, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << output.toStdString();
    QStringList marks;
    for (const QJsonValue &v : document.array()) {
      const QJsonObject m = v.toObject();
      // QJsonObject returns its keys sorted, so the expected names are in alphabetical order; an
      // extra or missing key fails.
      EXPECT_EQ(m.keys(), (QStringList{"channel", "duration", "label", "onset", "source"}));
      marks << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(m[QStringLiteral("onset")].toDouble())
                   .arg(m[QStringLiteral("duration")].toDouble())
                   .arg(m[QStringLiteral("label")].toString())
                   .arg(m[QStringLiteral("channel")].toInt())
                   .arg(m[QStringLiteral("source")].toString());
    }
    return marks;
  }

  Recording store;
  AcquisitionSettings settings;
  QString path;
};

}  // namespace

// Each edit writes the file and its sidecar and prints the new list; opened again, the marks are as
// edited, and the file's rows differ from the first ones in their EVENT fields only.
TEST_F(CliEvents, EditsRoundTripThroughTheFileAndItsSidecar) {
  const QByteArray before = contents(path);
  EXPECT_EQ(events(), (QStringList{"5 0 Mark 1 0 operator", "12 0 Mark 2 2 sensor"}));
  // The onset falls on a sample: 20.04 s at 100 ms becomes sample 200, printed as 20.
  EXPECT_EQ(events({"--add", "20.04", "cuff on", "--duration", "30", "--channel", "1"}),
            (QStringList{"5 0 Mark 1 0 operator", "12 0 Mark 2 2 sensor", "20 30 cuff on 1 operator"}));
  // Marks are numbered from 1 in the order listed. A sensor's mark can be renamed, and a label may
  // begin with a dash without being taken for an option.
  EXPECT_EQ(
      events({"--label", "2", "-sensor pressed-"}),
      (QStringList{"5 0 Mark 1 0 operator", "12 0 -sensor pressed- 2 sensor", "20 30 cuff on 1 operator"}));
  // The list is ordered by onset, so moving mark 1 to 25.5 s makes it mark 3, the number the next
  // edit uses.
  EXPECT_EQ(events({"--move", "1", "25.5"}),
            (QStringList{"12 0 -sensor pressed- 2 sensor", "20 30 cuff on 1 operator",
                         "25.5 0 Mark 1 0 operator"}));
  EXPECT_EQ(events({"--label=3", QString::fromUtf8("カフ解放")}),
            (QStringList{"12 0 -sensor pressed- 2 sensor", "20 30 cuff on 1 operator",
                         QString::fromUtf8("25.5 0 カフ解放 0 operator")}));
  EXPECT_EQ(events({"--add", "1", "start"}),
            (QStringList{"1 0 start 0 operator", "12 0 -sensor pressed- 2 sensor", "20 30 cuff on 1 operator",
                         QString::fromUtf8("25.5 0 カフ解放 0 operator")}));
  // Mark 1 is now the one just added at 1 s, so this undoes that edit and the row at 1 s ends as
  // it began.
  const QStringList last = events({"--delete", "1"});
  EXPECT_EQ(last, (QStringList{"12 0 -sensor pressed- 2 sensor", "20 30 cuff on 1 operator",
                               QString::fromUtf8("25.5 0 カフ解放 0 operator")}));
  EXPECT_EQ(events(), last);

  const EventFieldChanges changes = eventFieldChanges(before, contents(path));
  EXPECT_EQ(changes.otherDifference, QString());
  // The renamed mark at 12 s isn't among the three: its row keeps the same EVENT field, and the
  // new label is found in the sidecar.
  EXPECT_EQ(changes.changed, 3);  // 5 s lost its S1; 20 s and 25.5 s gained one
  const QList<QByteArray> is = contents(path).split('\n');
  ASSERT_GT(is.size(), 5 + 200);
  // The row at 0 s has index 5, so the one at 20 s, 200 samples later, has index 205.
  EXPECT_TRUE(is[5 + 200].contains(",S1,")) << is[205].toStdString();
  EXPECT_EQ(contents(folder.filePath(QStringLiteral("rec.events.tsv"))),
            QByteArray("onset\tduration\ttrial_type\tchannel\tsource\n"
                       "12.000\t0.000\t-sensor pressed-\t2\tsensor\n"
                       "20.000\t30.000\tcuff on\t1\toperator\n") +
                "25.500\t0.000\t" + QString::fromUtf8("カフ解放").toUtf8() + "\t0\toperator\n");
}

TEST_F(CliEvents, WhatTheRecordDoesNotAllowChangesNothing) {
  const QByteArray file = contents(path),
                   sidecar = contents(folder.filePath(QStringLiteral("rec.events.tsv")));
  // Samples run from 0 to 39.9 s, so 40 is just past the end, and 5.02 falls on the sample at 5 s
  // that mark 1 holds. With two channels recorded, channel 3 is refused. An unknown option exits
  // with 2, the other refusals with 1.
  const struct {
    QStringList args;
    int status;
    const char *says;
  } cases[] = {
      {{"--delete", "2"}, 1, "mark 2 is the sensor's"},
      {{"--move", "2", "3"}, 1, "mark 2 is the sensor's"},
      {{"--move", "1", "40"}, 1, "beyond the record's last sample"},
      {{"--add", "5.02", "again"}, 1, "has an operator's mark already"},
      {{"--add", "-1", "x"}, 1, "takes seconds"},
      {{"--label", "3", "x"}, 1, "there is no mark 3"},
      {{"--delete", "1", "--label", "2", "x"}, 1, "one edit at a time"},
      {{"--label", "1", "x", "--duration", "2"}, 1, "go with --add"},
      {{"--add", "3", "x", "--channel", "3"}, 1, "--channel takes 0"},
      {{"--add", "3"}, 1, "--add needs its values"},
      {{"--bogus"}, 2, "unknown option --bogus"},
  };
  for (const auto &c : cases) {
    const std::string shown = c.args.join(u' ').toStdString();
    EXPECT_EQ(run(QStringList{QStringLiteral("events"), path} + c.args), c.status) << shown;
    EXPECT_TRUE(errors.contains(c.says)) << shown << ": " << errors.toStdString();
    EXPECT_TRUE(output.isEmpty()) << shown;
    // Checked after every case, so each one starts from the same two marks.
    EXPECT_EQ(contents(path), file) << shown;
    EXPECT_EQ(contents(folder.filePath(QStringLiteral("rec.events.tsv"))), sidecar) << shown;
  }
  EXPECT_EQ(run({QStringLiteral("events"), folder.filePath(QStringLiteral("none.csv"))}), 3);
}

// The onsets and durations are typed and printed with "." whatever the user's locale.
TEST_F(CliEvents, NumbersKeepTheirPointUnderADecimalComma) {
  ASSERT_FALSE(commaLocalesPath().isEmpty()) << "localedef failed (the package locales has the sources)";
  for (const char *locale : CommaLocales) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides the other two; LOCPATH then tells the C library where to find the locales
    // built for the test.
    for (const char *name : {"LC_ALL", "LANG", "LC_NUMERIC"}) environment.insert(QLatin1String(name), locale);
    environment.insert(QStringLiteral("LOCPATH"), commaLocalesPath());
    // Writes the first two marks again for each locale; the mark left at 12.5 s by the previous
    // pass would make this --add a duplicate.
    ASSERT_TRUE(csv::writeMeasurementCsvFile(path, store, settings).ok());
    EXPECT_EQ(events({"--add", "12.5", "x", "--duration", "2.25"}, environment),
              (QStringList{"5 0 Mark 1 0 operator", "12 0 Mark 2 2 sensor", "12.5 2.25 x 0 operator"}))
        << locale;
    // Looks at the raw text, because events() parses the numbers and formats them anew.
    EXPECT_TRUE(output.contains("\"onset\":12.5,\"duration\":2.25")) << output.toStdString();
    EXPECT_TRUE(
        contents(folder.filePath(QStringLiteral("rec.events.tsv"))).contains("12.500\t2.250\tx\t0\toperator"))
        << locale;
  }
}
