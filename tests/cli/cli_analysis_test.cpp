#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "files/csv/csv_writer.h"
#include "tests/cli/cli_files_fixture.h"
#include "tests/support/synthetic_record.h"

namespace {

class CliAnalysis : public CliFilesTest {
 protected:
  // Writes the store as a measurement file at 10 rows per second.
  QString written(const QString &name) {
    const QString path = folder.filePath(name);
    EXPECT_TRUE(csv::writeMeasurementCsvFile(path, store, settings).ok());
    return path;
  }
  QJsonObject stats(const QStringList &args) {
    EXPECT_EQ(run(QStringList{QStringLiteral("stats")} + args), 0);
    return parsedJson(output);
  }

  Recording store;
  AcquisitionSettings settings = [] {
    AcquisitionSettings s;
    s.RateIndex = 1;
    return s;
  }();
};

}  // namespace

TEST_F(CliAnalysis, KineticsOfAnExactRecoveryMatchTheClosedForm) {
  synthetic::fillChannel(store, settings, 0, 6000, synthetic::Occlusion{});
  const QString path = written(QStringLiteral("occlusion.csv"));
  ASSERT_EQ(run({QStringLiteral("kinetics"), path, QStringLiteral("--occlusion"), QStringLiteral("60,240")}),
            0);
  const QJsonObject k = parsedJson(output);
  EXPECT_EQ(k[QStringLiteral("channel")].toInt(), 1);
  EXPECT_DOUBLE_EQ(k[QStringLiteral("baseline")].toDouble(), 70);
  EXPECT_NEAR(k[QStringLiteral("desatSlope")].toDouble(), -0.5, 0.5 * 0.005);
  EXPECT_DOUBLE_EQ(k[QStringLiteral("endOcclusion")].toDouble(), 40);
  // The file holds StO2 to 0.01 %: the last seconds of the recovery round to one value.
  EXPECT_NEAR(k[QStringLiteral("peak")].toDouble(), 85 - 45 * std::exp(-119.9 / 20), 0.005);
  EXPECT_NEAR(k[QStringLiteral("peakTime")].toDouble(), 357.5, 2.5);
  const double half = synthetic::Occlusion::halfRecovery();
  EXPECT_NEAR(k[QStringLiteral("halfRecovery")].toDouble(), half, 0.01 * half);
  EXPECT_NEAR(k[QStringLiteral("tau")].toDouble(), 20, 0.2);
  EXPECT_NEAR(k[QStringLiteral("amplitude")].toDouble(), 85, 0.1);
  EXPECT_GT(k[QStringLiteral("r2")].toDouble(), 0.9999);
  EXPECT_TRUE(k[QStringLiteral("reasons")].toObject().isEmpty());

  // Occluded from the first row there is no baseline: null, with the reason.
  ASSERT_EQ(run({QStringLiteral("kinetics"), path, QStringLiteral("--occlusion"), QStringLiteral("0,240")}),
            0);
  const QJsonObject early = parsedJson(output);
  EXPECT_TRUE(early[QStringLiteral("baseline")].isNull());
  EXPECT_TRUE(early[QStringLiteral("halfRecovery")].isNull());
  EXPECT_FALSE(early[QStringLiteral("reasons")][QStringLiteral("baseline")].toString().isEmpty());
}

TEST_F(CliAnalysis, StatsOfStepsBetweenEventsPerChannel) {
  // CH1 steps 60 → 45 → 75 % at 10 s and 25 s; CH2 falls linearly 80 → 50 % over the 40 s.
  synthetic::fillChannel(store, settings, 0, 400, [](double t) { return t < 10 ? 60 : t < 25 ? 45 : 75; });
  synthetic::fillChannel(store, settings, 1, 400, [](double t) { return 80 - 0.75 * t; });
  store.addEvent(OperatorEvents, 100);
  store.addEvent(2, 250);
  const QString path = written(QStringLiteral("steps.csv"));

  const QJsonArray channels = stats({path})[QStringLiteral("channels")].toArray();
  ASSERT_EQ(channels.size(), 2);
  const QJsonArray steps = channels[0][QStringLiteral("intervals")].toArray();
  ASSERT_EQ(steps.size(), 3);
  const double bounds[] = {0, 10, 25, 40}, means[] = {60, 45, 75};
  for (int i = 0; i < 3; ++i) {
    const QJsonObject interval = steps[i].toObject();
    EXPECT_DOUBLE_EQ(interval[QStringLiteral("from")].toDouble(), bounds[i]);
    EXPECT_DOUBLE_EQ(interval[QStringLiteral("to")].toDouble(), bounds[i + 1]);
    const QJsonObject sto2 = interval[QStringLiteral("StO2")].toObject();
    EXPECT_EQ(sto2[QStringLiteral("n")].toInt(), (bounds[i + 1] - bounds[i]) * 10);
    EXPECT_DOUBLE_EQ(sto2[QStringLiteral("mean")].toDouble(), means[i]);
    EXPECT_DOUBLE_EQ(sto2[QStringLiteral("sd")].toDouble(), 0);
    EXPECT_DOUBLE_EQ(interval[QStringLiteral("OXHb")][QStringLiteral("mean")].toDouble(), means[i] / 100);
    for (const char *name : {"DXHb", "TOHb"}) EXPECT_TRUE(interval.contains(QLatin1String(name)));
  }

  // One interval of CH2 alone: the linear fall's closed form.
  const QJsonArray one =
      stats({path, QStringLiteral("--channel"), QStringLiteral("2"), QStringLiteral("--from"),
             QStringLiteral("10"), QStringLiteral("--to"), QStringLiteral("30")})[QStringLiteral("channels")]
          .toArray();
  ASSERT_EQ(one.size(), 1);
  EXPECT_EQ(one[0][QStringLiteral("channel")].toInt(), 2);
  const QJsonArray intervals = one[0][QStringLiteral("intervals")].toArray();
  ASSERT_EQ(intervals.size(), 1);
  const QJsonObject sto2 = intervals[0][QStringLiteral("StO2")].toObject();
  EXPECT_EQ(sto2[QStringLiteral("n")].toInt(), 200);
  EXPECT_NEAR(sto2[QStringLiteral("mean")].toDouble(), 80 - 0.75 * 19.95, 1e-4);
  EXPECT_NEAR(sto2[QStringLiteral("max")].toDouble(), 72.5, 1e-4);
  EXPECT_DOUBLE_EQ(sto2[QStringLiteral("maxTime")].toDouble(), 10);
  EXPECT_DOUBLE_EQ(sto2[QStringLiteral("minTime")].toDouble(), 29.9);
  // The means of the first and last 5 s lie 15 s apart; the file holds StO2 to 0.01 %.
  EXPECT_NEAR(sto2[QStringLiteral("change")].toDouble(), -0.75 * 15, 0.005);
}

TEST_F(CliAnalysis, ExitStatusForFileErrorsAndWrongArguments) {
  synthetic::fillChannel(store, settings, 0, 100, [](double) { return 60.0; });
  const QString path = written(QStringLiteral("short.csv"));
  const QString missing = folder.filePath(QStringLiteral("missing.csv"));
  const QString garbled = file(QStringLiteral("garbled.csv"), "not,a,measurement\r\n");
  struct Case {
    QStringList args;
    int status;
  };
  const Case cases[] = {
      {{"stats", missing}, 2},
      {{"kinetics", garbled, "--occlusion", "1,5"}, 2},
      {{"stats"}, 1},
      {{"stats", path, "--channel", "3"}, 1},
      {{"stats", path, "--channel", "2"}, 1},  // a one-channel file
      {{"stats", path, "--from", "8", "--to", "4"}, 1},
      {{"stats", path, "--from", "x"}, 1},
      {{"stats", path, "--bogus", "1"}, 2},  // an unknown option, as for every command
      {{"kinetics", path}, 1},
      {{"kinetics", path, "--occlusion", "5"}, 1},
      {{"kinetics", path, "--occlusion", "5,2"}, 1},
      {{"kinetics", path, "--occlusion", "2,50"}, 1},  // past the record's end
      {{"kinetics", path, "--occlusion", "2,5"}, 0},
  };
  for (const Case &c : cases) EXPECT_EQ(run(c.args), c.status) << c.args.join(QLatin1Char(' ')).toStdString();
}

// A time beyond the record's end used to become a row number first: --from 1e11 wrapped to a
// negative row and gave the statistics of every row, a release at 214748364.8 s put the peak before
// the occlusion.
TEST_F(CliAnalysis, TimesOutsideTheRecordAreRefused) {
  synthetic::fillChannel(store, settings, 0, 100, [](double t) { return 60 + t; });  // 10 s
  const QString path = written(QStringLiteral("ten.csv"));
  struct Case {
    QStringList args;
    const char *named;  // in the message
  };
  const Case cases[] = {
      {{"stats", path, "--from", "1e11"}, "--from 1e11"},
      {{"stats", path, "--from", "4294967296.05"}, "--from"},
      {{"stats", path, "--from", "2", "--to", "1e300"}, "--to 1e300"},
      {{"stats", path, "--from", "2", "--to", "10.1"}, "--to 10.1"},
      {{"stats", path, "--from", "-1"}, "--from"},
      {{"stats", path, "--from", "nan"}, "--from"},
      {{"stats", path, "--to", "inf"}, "--to"},
      {{"stats", path, "--from", "-inf"}, "--from"},
      {{"kinetics", path, "--occlusion", "1,214748364.8"}, "after the record"},
      {{"kinetics", path, "--occlusion", "1,4294967296.05"}, "after the record"},
      {{"kinetics", path, "--occlusion", "1e11,2e11"}, "after the record"},
      {{"kinetics", path, "--occlusion", "-1,5"}, "--occlusion"},
      {{"kinetics", path, "--occlusion", "1,nan"}, "--occlusion"},
      {{"kinetics", path, "--occlusion", "1,inf"}, "--occlusion"},
  };
  for (const Case &c : cases) {
    const std::string shown = c.args.mid(2).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(run(c.args), 1) << shown;
    EXPECT_TRUE(output.isEmpty()) << shown << ": " << output.left(200).toStdString();
    EXPECT_TRUE(errors.contains(c.named)) << shown << ": " << errors.toStdString();
  }
  // The record's own end is inside it.
  EXPECT_EQ(run({"stats", path, "--from", "2", "--to", "10"}), 0) << errors.toStdString();
  EXPECT_EQ(run({"kinetics", path, "--occlusion", "2,10"}), 0) << errors.toStdString();
}
