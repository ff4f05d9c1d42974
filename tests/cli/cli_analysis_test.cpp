/*
 * Checks the analysis commands of the command line program from file to printed JSON. A test fills
 * a recording with curves whose results can be worked out by hand, writes it as a measurement
 * file, runs a command on that file and compares the parsed output with the closed form.
 * Tolerances therefore also cover the rounding of the values in the file. The last tests cover the
 * simulated demo record and the refusal of times outside the record.
 */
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
    // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in a
    // function that returns one.
    EXPECT_TRUE(csv::writeMeasurementCsvFile(path, store, settings).ok());
    return path;
  }
  QJsonObject stats(const QStringList &args) { return command(QStringLiteral("stats"), args); }
  // What `name` with `args` prints, when it exits with 0.
  QJsonObject command(const QString &name, const QStringList &args) {
    EXPECT_EQ(run(QStringList{name} + args), 0) << args.join(QLatin1Char(' ')).toStdString();
    return parsedJson(output);
  }

  Recording store;
  // Rate index 1 means 10 rows per second, so row 600 lies at 60 s. Tests that need another rate
  // change the index before they fill the store.
  AcquisitionSettings settings = [] {
    AcquisitionSettings s;
    s.rateIndex = 1;
    return s;
  }();
};

}  // namespace

TEST_F(CliAnalysis, KineticsOfAnExactRecoveryMatchTheClosedForm) {
  // 6000 rows are 600 s; the marks at rows 600 and 2400 stand at the same 60 s and 240 s that the
  // command gets as numbers.
  synthetic::fillChannel(store, settings, 0, 6000, synthetic::Occlusion{});
  store.addOperatorMark(600, {QStringLiteral("cuff on"), 0, 0});
  store.addOperatorMark(2400, {QStringLiteral("cuff off"), 0, 0});
  const QString path = written(QStringLiteral("occlusion.csv"));
  ASSERT_EQ(run({QStringLiteral("kinetics"), path, QStringLiteral("--occlusion"), QStringLiteral("60,240")}),
            0);
  const QJsonObject k = parsedJson(output);
  // The same occlusion picked by the marks' labels.
  EXPECT_EQ(
      command(QStringLiteral("kinetics"), {path, QStringLiteral("--from-mark"), QStringLiteral("cuff on"),
                                           QStringLiteral("--to-mark"), QStringLiteral("cuff off")}),
      k);
  // Channels count from 1 in the output and from 0 in the store.
  EXPECT_EQ(k[QStringLiteral("channel")].toInt(), 1);
  EXPECT_DOUBLE_EQ(k[QStringLiteral("baseline")].toDouble(), 70);
  EXPECT_NEAR(k[QStringLiteral("desatSlope")].toDouble(), -0.5, 0.5 * 0.005);
  EXPECT_DOUBLE_EQ(k[QStringLiteral("endOcclusion")].toDouble(), 40);
  // The file holds StO2 to 0.01 %: the last seconds of the recovery round to one value.
  EXPECT_NEAR(k[QStringLiteral("peak")].toDouble(), 85 - 45 * std::exp(-119.9 / 20), 0.005);
  // The accepted range is 355 to 360 s, since rounding makes neighbouring rows near the end equal
  // and any of them may count as the peak. The last row before 360 s is 119.9 s after the release,
  // where the curve stands at about 84.89 %.
  EXPECT_NEAR(k[QStringLiteral("peakTime")].toDouble(), 357.5, 2.5);
  const double half = synthetic::Occlusion::halfRecovery();
  // One per cent of the expected time is allowed, here and for tau.
  EXPECT_NEAR(k[QStringLiteral("halfRecovery")].toDouble(), half, 0.01 * half);
  EXPECT_NEAR(k[QStringLiteral("tau")].toDouble(), 20, 0.2);
  EXPECT_NEAR(k[QStringLiteral("amplitude")].toDouble(), 85, 0.1);
  EXPECT_GT(k[QStringLiteral("r2")].toDouble(), 0.9999);
  EXPECT_TRUE(k[QStringLiteral("reasons")].toObject().isEmpty());

  // Occluded from the first row there is no baseline: null, with the reason.
  ASSERT_EQ(run({QStringLiteral("kinetics"), path, QStringLiteral("--occlusion"), QStringLiteral("0,240")}),
            0);
  // A measure that cannot be given is no error: the command still exits with 0 and the other
  // measures are printed.
  const QJsonObject early = parsedJson(output);
  EXPECT_TRUE(early[QStringLiteral("baseline")].isNull());
  EXPECT_TRUE(early[QStringLiteral("halfRecovery")].isNull());
  EXPECT_FALSE(early[QStringLiteral("reasons")][QStringLiteral("baseline")].toString().isEmpty());
}

TEST_F(CliAnalysis, StatsOfStepsBetweenEventsPerChannel) {
  // CH1 steps 60 → 45 → 75 % at 10 s and 25 s; CH2 falls linearly 80 → 50 % over the 40 s.
  synthetic::fillChannel(store, settings, 0, 400, [](double t) { return t < 10 ? 60 : t < 25 ? 45 : 75; });
  synthetic::fillChannel(store, settings, 1, 400, [](double t) { return 80 - 0.75 * t; });
  store.addOperatorMark(100, {QStringLiteral("cuff on"), 0, 0});
  // Row 250 is 25 s. This mark comes from the sensor and has no text of its own, unlike the
  // operator's mark above.
  store.addEvent(2, 250);
  const QString path = written(QStringLiteral("steps.csv"));

  const QJsonArray channels = stats({path})[QStringLiteral("channels")].toArray();
  ASSERT_EQ(channels.size(), 2);
  const QJsonArray steps = channels[0][QStringLiteral("intervals")].toArray();
  // Two marks cut the 40 s into three intervals.
  ASSERT_EQ(steps.size(), 3);
  const double bounds[] = {0, 10, 25, 40}, means[] = {60, 45, 75};
  // Each interval is named by the marks that bound it: the sensor's mark has its default label.
  const QJsonValue names[] = {QJsonValue::Null, QStringLiteral("cuff on"), QStringLiteral("Mark 2"),
                              QJsonValue::Null};
  // Both bounds and names hold one entry more than there are intervals, so i + 1 stays inside
  // them.
  for (int i = 0; i < 3; ++i) {
    const QJsonObject interval = steps[i].toObject();
    EXPECT_EQ(interval[QStringLiteral("fromMark")], names[i]) << i;
    EXPECT_EQ(interval[QStringLiteral("toMark")], names[i + 1]) << i;
    EXPECT_DOUBLE_EQ(interval[QStringLiteral("from")].toDouble(), bounds[i]);
    EXPECT_DOUBLE_EQ(interval[QStringLiteral("to")].toDouble(), bounds[i + 1]);
    const QJsonObject sto2 = interval[QStringLiteral("StO2")].toObject();
    // An interval includes its first row and excludes its last bound: 10 s to 25 s are 150 rows.
    // The row on a mark belongs to the later interval; counted to the earlier one it would bring
    // in the next step's value and the deviation would no longer be 0.
    EXPECT_EQ(sto2[QStringLiteral("n")].toInt(), (bounds[i + 1] - bounds[i]) * 10);
    EXPECT_DOUBLE_EQ(sto2[QStringLiteral("mean")].toDouble(), means[i]);
    EXPECT_DOUBLE_EQ(sto2[QStringLiteral("sd")].toDouble(), 0);
    // Hb values are printed as amounts and StO2 in per cent, so 45 % stands beside 0.45.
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
  // With --from and --to there is one interval, although the mark at 25 s lies inside it.
  ASSERT_EQ(intervals.size(), 1);
  // A limit takes a mark's name when the mark lies exactly there: 10 s has one, 30 s has none.
  EXPECT_EQ(intervals[0][QStringLiteral("fromMark")], QJsonValue(QStringLiteral("cuff on")));
  EXPECT_EQ(intervals[0][QStringLiteral("toMark")], QJsonValue(QJsonValue::Null));
  const QJsonObject sto2 = intervals[0][QStringLiteral("StO2")].toObject();
  EXPECT_EQ(sto2[QStringLiteral("n")].toInt(), 200);
  // The rows run from 10.0 s to 29.9 s, so their mean time is 19.95 s and not 20 s; the expected
  // mean is 65.0375 %.
  EXPECT_NEAR(sto2[QStringLiteral("mean")].toDouble(), 80 - 0.75 * 19.95, 1e-4);
  EXPECT_NEAR(sto2[QStringLiteral("max")].toDouble(), 72.5, 1e-4);
  EXPECT_DOUBLE_EQ(sto2[QStringLiteral("maxTime")].toDouble(), 10);
  // The fall is steady, so the minimum is the last row, one step before the excluded 30 s.
  EXPECT_DOUBLE_EQ(sto2[QStringLiteral("minTime")].toDouble(), 29.9);
  // The means of the first and last 5 s lie 15 s apart; the file holds StO2 to 0.01 %.
  EXPECT_NEAR(sto2[QStringLiteral("change")].toDouble(), -0.75 * 15, 0.005);
}

// Status 2 stands for a file that cannot be read as a measurement and for an unknown option,
// status 1 for missing or unusable values of known arguments. Scripts can tell the two apart, so a
// new check has to pick the right one.
TEST_F(CliAnalysis, ExitStatusForFileErrorsAndWrongArguments) {
  synthetic::fillChannel(store, settings, 0, 100, [](double) { return 60.0; });
  // The record has 100 rows, which are 10 s, one channel and no marks. That makes 50 s lie past
  // its end, channel 2 absent and every mark label unknown.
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
      {{"kinetics", path, "--from-mark", "cuff on"}, 1},  // without --to-mark
      {{"kinetics", path, "--from-mark", "cuff on", "--to-mark", "nowhere"}, 1},
      {{"breakpoint", path, "--from", "1"}, 1},
      {{"breakpoint", path, "--from", "5", "--to", "2"}, 1},
      {{"breakpoint", path, "--from", "1", "--to", "50"}, 1},  // past the record's end
      {{"breakpoint", missing, "--from", "1", "--to", "5"}, 2},
      {{"breakpoint", path, "--from", "1", "--to", "5"}, 0},
      {{"quality", path, "--channel", "2"}, 1},
      {{"quality", garbled}, 2},
      {{"quality"}, 1},
  };
  // EXPECT lets the remaining cases run after a failure, and the joined arguments tell which one
  // it was.
  for (const Case &c : cases) EXPECT_EQ(run(c.args), c.status) << c.args.join(QLatin1Char(' ')).toStdString();
}

TEST_F(CliAnalysis, KineticsGiveTheNewMeasuresBesideTheOldOnStO2AndTOHb) {
  // At this rate one row is one second, so the event rows below read directly as seconds.
  settings.rateIndex = 4;
  // StO2 and TOHb each follow their own function, so their measures can be told apart.
  synthetic::fillChannel(store, settings, 0, 400, synthetic::LinearOcclusion{},
                         synthetic::LinearOcclusion::tohb);
  store.addEvent(OperatorEvents, 60);
  store.addEvent(OperatorEvents, 240);
  store.addEvent(OperatorEvents, 300);  // the recovery ends here
  const QJsonObject k = command(
      QStringLiteral("kinetics"),
      {written(QStringLiteral("linear.csv")), QStringLiteral("--occlusion"), QStringLiteral("60,240")});
  EXPECT_NEAR(k[QStringLiteral("baseline")].toDouble(), 70, 1e-4);
  EXPECT_NEAR(k[QStringLiteral("upslope")].toDouble(), 2, 1e-4);
  EXPECT_NEAR(k[QStringLiteral("hyperaemia")].toDouble(), 20, 1e-4);
  EXPECT_NEAR(k[QStringLiteral("timeToPeak")].toDouble(), 25, 1e-4);
  // The rise of 2 %/s over 25 s covers 50 %; 95 % of it is 47.5 %, reached after 23.75 s.
  EXPECT_NEAR(k[QStringLiteral("t95")].toDouble(), 23.75, 1e-4);
  // Summed row by row above the baseline. The rise passes 70 % after 15 s and its next ten rows
  // add 2 + 4 + ... + 20 = 110. Then 34 rows fall by 0.5 each from 20 and add 382.5, 492.5 in all.
  // The last of them lies at 299 s, just before the mark that ends the recovery.
  EXPECT_NEAR(k[QStringLiteral("hyperaemiaArea")].toDouble(), 2 * 55 + (34 * 20 - 0.5 * 595), 0.01);
  EXPECT_NEAR(k[QStringLiteral("desaturationArea")].toDouble(), 4485, 0.01);
  EXPECT_EQ(k[QStringLiteral("leftOut")].toInt(), 0);
  // A straight rise is no exponential: only the fit has no value.
  EXPECT_EQ(k[QStringLiteral("reasons")].toObject().keys(),
            (QStringList{QStringLiteral("amplitude"), QStringLiteral("r2"), QStringLiteral("tau")}));
  const QJsonObject tohb = k[QStringLiteral("TOHb")].toObject();
  EXPECT_NEAR(tohb[QStringLiteral("baseline")].toDouble(), 1, 1e-4);
  EXPECT_NEAR(tohb[QStringLiteral("hyperaemia")].toDouble(), 0.3, 1e-4);
  // TOHb peaks 20 s after the release and StO2 after 25 s: each signal is searched for its own
  // peak.
  EXPECT_NEAR(tohb[QStringLiteral("timeToPeak")].toDouble(), 20, 1e-4);
  EXPECT_NEAR(tohb[QStringLiteral("upslope")].toDouble(), 0.02, 1e-6);
  EXPECT_TRUE(tohb[QStringLiteral("reasons")].toObject().isEmpty());
}

// Where the premise fails, the value is null and the reason is given; today's keys keep their names.
TEST_F(CliAnalysis, KineticsWithoutADesaturationAreNullWithTheReason) {
  settings.rateIndex = 4;
  // StO2 only swings by 0.4 % around 70 %, so the cuff times are valid but no fall follows them.
  synthetic::fillChannel(store, settings, 0, 400, [](double t) { return 70 + 0.4 * std::sin(t); });
  const QJsonObject k =
      command(QStringLiteral("kinetics"),
              {written(QStringLiteral("flat.csv")), QStringLiteral("--occlusion"), QStringLiteral("60,240")});
  // The baseline needs nothing but the rows before the occlusion and keeps its value; the measures
  // listed below build on a fall.
  EXPECT_TRUE(k[QStringLiteral("baseline")].isDouble());
  for (const char *key : {"desatSlope", "halfRecovery", "tau", "amplitude", "r2", "upslope", "hyperaemia",
                          "timeToPeak", "t95", "hyperaemiaArea", "desaturationArea"}) {
    EXPECT_TRUE(k[QLatin1String(key)].isNull()) << key;
    EXPECT_TRUE(k[QStringLiteral("reasons")][QLatin1String(key)].toString().startsWith(
        QLatin1String("no desaturation")))
        << key;
  }
  EXPECT_TRUE(k[QStringLiteral("TOHb")][QStringLiteral("hyperaemia")].isNull());
  EXPECT_TRUE(k[QStringLiteral("TOHb")][QStringLiteral("reasons")][QStringLiteral("hyperaemia")].isString());
}

TEST_F(CliAnalysis, BreakpointOfARampWithAKnock) {
  // StO2 falls 0.05 %/s, from 120 s 0.3 %/s; a knock at 60 s throws StO2 up for 2 s.
  synthetic::fillChannel(store, settings, 0, 2000,
                         [](double t) { return t < 120 ? 70 - 0.05 * t : 64 - 0.3 * (t - 120); });
  // Rows 600 to 619 are the two seconds from 60 s. StO2 is stored as a fraction: 0.9 is 90 %,
  // where the ramp itself stands at 67 %.
  for (int row = 600; row < 620; ++row) {
    RecordingAccess::record(store, 0, row).acc[2] = 2.5f;
    RecordingAccess::record(store, 0, row).sto2 = 0.9f;
  }
  const QJsonObject b = command(QStringLiteral("breakpoint"),
                                {written(QStringLiteral("ramp.csv")), QStringLiteral("--from"),
                                 QStringLiteral("30"), QStringLiteral("--to"), QStringLiteral("190")});
  EXPECT_EQ(b[QStringLiteral("channel")].toInt(), 1);
  EXPECT_NEAR(b[QStringLiteral("breakpoint")].toDouble(), 120, 0.1);
  EXPECT_NEAR(b[QStringLiteral("slopeBefore")].toDouble(), -0.05, 1e-3);
  EXPECT_NEAR(b[QStringLiteral("slopeAfter")].toDouble(), -0.3, 1e-3);
  // The knock lies inside the range from 30 s to 190 s, so a fit this close is reached only when
  // its rows are left out.
  EXPECT_GT(b[QStringLiteral("r2")].toDouble(), 0.9999);
  EXPECT_FALSE(b.contains(QStringLiteral("reason")));
}

TEST_F(CliAnalysis, QualityListsTheFlaggedIntervalsPerChannel) {
  // CH1: a knock from 10 s to 11 s, a lost second from 20 s; CH2 clean.
  synthetic::fillChannel(store, settings, 0, 400, [](double t) { return 60 + 0.1 * t; });
  synthetic::fillChannel(store, settings, 1, 400, [](double t) { return 50 + 0.1 * t; });
  // Acceleration alone marks the knock; the StO2 values of these rows stay on the ramp.
  for (int row = 100; row < 110; ++row) RecordingAccess::record(store, 0, row).acc[2] = 2;
  for (int row = 200; row < 210; ++row) RecordingAccess::record(store, 0, row) = store.BlankData;
  const QJsonArray channels =
      command(QStringLiteral("quality"), {written(QStringLiteral("faults.csv"))})[QStringLiteral("channels")]
          .toArray();
  ASSERT_EQ(channels.size(), 2);
  EXPECT_EQ(channels[0][QStringLiteral("channel")].toInt(), 1);
  // The flagged parts are 20 rows of motion and 10 without data, 30 of 400, which leaves 0.925.
  EXPECT_DOUBLE_EQ(channels[0][QStringLiteral("usable")].toDouble(), 1 - 30 / 400.0);
  const QJsonArray flagged = channels[0][QStringLiteral("flagged")].toArray();
  ASSERT_EQ(flagged.size(), 2);
  // Motion is flagged with half a second on either side, so the knock from 10 s to 11 s gives 9.5
  // to 11.5. Missing data gets no such margin, as the next line shows.
  EXPECT_EQ(flagged[0].toArray(), (QJsonArray{9.5, 11.5, QStringLiteral("motion")}));
  EXPECT_EQ(flagged[1].toArray(), (QJsonArray{20, 21, QStringLiteral("no data")}));
  EXPECT_DOUBLE_EQ(channels[1][QStringLiteral("usable")].toDouble(), 1);
  EXPECT_TRUE(channels[1][QStringLiteral("flagged")].toArray().isEmpty());
}

// The demo's occlusion test, written by `simulate` and read back by `replay` as the program would,
// gives the measures its model was drawn with (sim/signal_model.h).
TEST_F(CliAnalysis, TheDemosOcclusionTestGivesItsMeasures) {
  const QString capture = folder.filePath(QStringLiteral("demo.cap"));
  const QString record = folder.filePath(QStringLiteral("demo.csv"));
  // The demo passes through a capture file first, so this test covers decoding as well as
  // analysis; each step needs the file of the one before.
  ASSERT_EQ(run({QStringLiteral("simulate"), QStringLiteral("--protocol"), QStringLiteral("occlusion"),
                 QStringLiteral("--out"), capture}),
            0);
  ASSERT_EQ(run({QStringLiteral("replay"), capture, QStringLiteral("--out"), record}), 0);

  const QJsonObject k =
      command(QStringLiteral("kinetics"), {record, QStringLiteral("--occlusion"), QStringLiteral("180,360")});
  EXPECT_NEAR(k[QStringLiteral("baseline")].toDouble(), 68, 0.3);
  // The model falls towards 35 % with a time constant of 50 s. After the 180 s of occlusion it has
  // reached about 35.9 %.
  EXPECT_NEAR(k[QStringLiteral("endOcclusion")].toDouble(), 68 - 33 * (1 - std::exp(-180.0 / 50)), 0.5);
  // That curve starts at 33 / 50 = 0.66 %/s and flattens, so a slope taken over a stretch of it
  // comes out somewhat smaller.
  EXPECT_NEAR(k[QStringLiteral("desatSlope")].toDouble(), -0.6, 0.06);
  EXPECT_NEAR(k[QStringLiteral("hyperaemia")].toDouble(), 10.5, 1.5);
  EXPECT_NEAR(k[QStringLiteral("timeToPeak")].toDouble(), 20, 6);
  EXPECT_GT(k[QStringLiteral("hyperaemiaArea")].toDouble(), 0);
  EXPECT_GT(k[QStringLiteral("upslope")].toDouble(), 2);
  EXPECT_GT(k[QStringLiteral("leftOut")].toInt(), 0);  // the knock at 160 s lies in the baseline
  // Only the presence of a value is checked here; the numbers for TOHb are covered by the
  // straight-line test.
  EXPECT_FALSE(k[QStringLiteral("TOHb")][QStringLiteral("hyperaemia")].isNull());

  const QJsonObject b =
      command(QStringLiteral("breakpoint"), {record, QStringLiteral("--from"), QStringLiteral("540"),
                                             QStringLiteral("--to"), QStringLiteral("780")});
  // The bend lies in the middle of the range from 540 s to 780 s. The tolerance of 5 s is far
  // wider than for the exact ramp, because this record is simulated.
  EXPECT_NEAR(b[QStringLiteral("breakpoint")].toDouble(), 660, 5);
  EXPECT_NEAR(b[QStringLiteral("slopeBefore")].toDouble(), -0.03, 0.006);
  EXPECT_NEAR(b[QStringLiteral("slopeAfter")].toDouble(), -0.15, 0.006);

  // The knocks are flagged as motion and the marks lie where the protocol places them.
  const QJsonArray flagged =
      command(QStringLiteral("quality"), {record})[QStringLiteral("channels")][0][QStringLiteral("flagged")]
          .toArray();
  // Each flagged interval is an array of start, end and reason. Other reasons may occur in the
  // list, so only the starts of the motion intervals are kept.
  QList<double> motion;
  for (const QJsonValue &f : flagged)
    if (f[2].toString() == QLatin1String("motion")) motion << f[0].toDouble();
  ASSERT_EQ(motion.size(), 2);
  // The knock at 160 s is flagged from half a second earlier; the second start, 599.5 s, fits a
  // knock at 600 s in the same way.
  EXPECT_NEAR(motion[0], 159.5, 0.3);
  EXPECT_NEAR(motion[1], 599.5, 0.3);
  const QJsonArray marks = command(QStringLiteral("info"), {record})[QStringLiteral("events")][1].toArray();
  ASSERT_EQ(marks.size(), 4);
  const double seconds[] = {180, 360, 540, 780};
  // Events are listed by row, and this record has 20 rows per second: the mark at 180 s is
  // expected at row 3600, give or take 3 rows or 0.15 s.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(marks[i].toInt(), seconds[i] * 20, 3) << i;
}

// A time beyond the record's end used to become a row number first: --from 1e11 wrapped to a
// negative row and gave the statistics of every row, a release at 214748364.8 s put the peak before
// the occlusion.
TEST_F(CliAnalysis, TimesOutsideTheRecordAreRefused) {
  synthetic::fillChannel(store, settings, 0, 100, [](double t) { return 60 + t; });  // 10 s
  const QString path = written(QStringLiteral("ten.csv"));
  struct Case {
    QStringList args;
    // A piece of text and not the whole message, so the wording can change as long as it still
    // names the option or says that the time is after the record.
    const char *named;  // in the message
  };
  // At 10 rows per second 214748364.8 s is row 2147483648, one more than a 32-bit int holds, and
  // 4294967296.05 s would wrap round to row 0, which looks valid. Not-a-number is listed because
  // every comparison with it is false, so a check that only asks for too small or too large lets
  // it through.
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
    // Leaves out the command and the file path, so a failure shows just the options that differ.
    const std::string shown = c.args.mid(2).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(run(c.args), 1) << shown;
    // A refused command prints its message to the error output and no partial result, so a script
    // reading the JSON gets nothing.
    EXPECT_TRUE(output.isEmpty()) << shown << ": " << output.left(200).toStdString();
    EXPECT_TRUE(errors.contains(c.named)) << shown << ": " << errors.toStdString();
  }
  // The record's own end is inside it.
  EXPECT_EQ(run({"stats", path, "--from", "2", "--to", "10"}), 0) << errors.toStdString();
  // The end is an excluded bound: the last row lies at 9.9 s, yet 10 s is accepted, while 10.1 s
  // is refused above.
  EXPECT_EQ(run({"kinetics", path, "--occlusion", "2,10"}), 0) << errors.toStdString();
}
