/*
 * Checks the measures taken from an occlusion test and the exponential fit of its recovery,
 * against curves whose answers are known in closed form or as plain sums. A Record is filled with
 * a curve, and kinetics() runs the analysis from the rows given for the start and the release. A
 * measure that cannot be had is NaN with a reason, looked up by the measure's name; a value that
 * stands with a reservation has a note instead. The fit is also tested alone on bare vectors.
 */
#include <gtest/gtest.h>

#include "analysis/occlusion_kinetics.h"
#include "analysis/recovery_fit.h"
#include "analysis/signal_quality.h"
#include "tests/support/synthetic_record.h"

namespace {

struct Record {
  Recording store;
  AcquisitionSettings settings;
  ChannelRows rows() const { return channelRows(store, settings, 0); }
  // Rounded, since the quotient may land just under a whole number. It uses the rate set at the
  // time of the call, so rateIndex comes first: 12 s is row 12 at index 4 and row 120 at index 1.
  int row(double seconds) const {
    return static_cast<int>(std::lround(seconds * 1000 / settings.interval()));
  }
};

QString reason(const OcclusionKinetics &k, const char *key) {
  return k.reason(key);
}

// The occlusion from `occluded` to `released` (rows), its recovery to the end of the channel.
OcclusionKinetics kinetics(const ChannelRows &rows, int occluded, int released) {
  return occlusionKinetics(rows, {occluded, released, rows.count});
}

}  // namespace

TEST(OcclusionKinetics, ExactRecoveryMatchesClosedForm) {
  for (const int rateIndex : {1, 4}) {  // 10 rows per second and one
    SCOPED_TRACE(rateIndex);
    Record record;
    record.settings.rateIndex = rateIndex;
    const synthetic::Occlusion occlusion;
    synthetic::fillChannel(record.store, record.settings, 0, record.row(600), occlusion);
    const OcclusionKinetics k =
        kinetics(record.rows(), record.row(occlusion.occluded), record.row(occlusion.released));
    EXPECT_TRUE(k.reasons.empty());
    EXPECT_NEAR(k.baseline, 70, 1e-4);
    EXPECT_NEAR(k.desatSlope, -0.5, 0.5 * 0.005);
    EXPECT_NEAR(k.endOcclusion, 40, 1e-4);
    // The peak is looked for in the 120 s from the release at 240 s, and the curve is still rising
    // there, so it is the last row before 360 s: at one row a second 85 − 45·e^(−119/20) ≈ 84.88.
    EXPECT_NEAR(k.peak, 85 - 45 * std::exp(-(120 - record.settings.interval() / 1000.0) / 20), 1e-3);
    EXPECT_NEAR(k.peakTime, 360 - record.settings.interval() / 1000.0, 1e-9);
    // Time to climb half-way from 40 back to the baseline of 70: 85 − 45·e^(−t/20) = 55 gives t =
    // 20·ln 1.5 ≈ 8.11 s.
    EXPECT_NEAR(k.halfRecovery, synthetic::Occlusion::halfRecovery(),
                0.01 * synthetic::Occlusion::halfRecovery());
    EXPECT_NEAR(k.tau, 20, 0.2);
    // The plateau the fitted curve tends to, not the height of its rise, which is 45.
    EXPECT_NEAR(k.amplitude, 85, 0.05);
    EXPECT_NEAR(k.r2, 1, 1e-6);
    EXPECT_NEAR(recoveryCurve(k, 20), 85 - 45 / M_E, 0.05);
  }
}

TEST(OcclusionKinetics, QuantitiesWithoutDataAreNullWithAReason) {
  Record record;
  record.settings.rateIndex = 4;
  synthetic::Occlusion occlusion;
  occlusion.occluded = 0;
  synthetic::fillChannel(record.store, record.settings, 0, 300, occlusion);

  // Occluded from the first row: no baseline, so nothing tells whether StO2 fell, and neither the
  // half-recovery level nor the fit has a premise.
  OcclusionKinetics k = kinetics(record.rows(), 0, 240);
  EXPECT_TRUE(std::isnan(k.baseline));
  EXPECT_FALSE(reason(k, "baseline").isEmpty());
  EXPECT_TRUE(std::isnan(k.halfRecovery));
  EXPECT_FALSE(reason(k, "halfRecovery").isEmpty());
  EXPECT_TRUE(std::isnan(k.tau));
  EXPECT_EQ(reason(k, "tau"), QStringLiteral("needs the baseline and the end-of-occlusion value"));

  // Released on the last row: nothing after it to find a peak in or fit.
  k = kinetics(record.rows(), 10, 300);
  for (const char *key : {"peak", "peakTime", "tau", "amplitude", "r2"}) {
    EXPECT_FALSE(reason(k, key).isEmpty()) << key;
  }
  EXPECT_TRUE(std::isnan(k.peak) && std::isnan(k.tau) && std::isnan(k.r2));

  // A recovery that stays below half-way never reaches the level.
  synthetic::fillChannel(record.store, record.settings, 0, 400, [](double t) {
    return t < 60 ? 70 : t < 120 ? 40 : 50;
  });
  // The level is 55, half-way between 40 and 70; the curve stops at 50.
  k = kinetics(record.rows(), 60, 120);
  EXPECT_TRUE(std::isnan(k.halfRecovery));
  EXPECT_EQ(reason(k, "halfRecovery"), QStringLiteral("StO2 never reached the half-recovery level"));
}

TEST(RecoveryFit, FindsTheTimeConstantAcrossScales) {
  struct Case {
    double tau, step;
    int points;
  };
  // The samples span about 4, 6, 6 and 0.4 time constants. In the last case the curve has made
  // only a third of its rise, so the plateau has to be extrapolated.
  const Case cases[] = {{0.5, 0.05, 40}, {20, 0.1, 1200}, {20, 5, 24}, {300, 1, 120}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.tau);
    std::vector<double> t, y;
    for (int i = 0; i < c.points; ++i) {
      t.push_back(i * c.step);
      y.push_back(90 - 50 * std::exp(-t.back() / c.tau) + (i % 2 == 0 ? 0.01 : -0.01));
    }
    // 40 is the curve's value at t = 0, from which the fit starts: 90 − 50.
    const RecoveryFit fit = fitRecovery(t, y, 40);
    ASSERT_TRUE(fit.ok);
    EXPECT_NEAR(fit.tau, c.tau, 0.01 * c.tau);
    EXPECT_NEAR(fit.amplitude, 90, 0.5);
    EXPECT_GT(fit.r2, 0.99);
  }
}

TEST(RecoveryFit, RefusesWhatIsNoRecovery) {
  const std::vector<double> t{0, 1, 2, 3, 4}, flat{40, 40, 40, 40, 40};
  EXPECT_FALSE(fitRecovery(t, flat, 40).ok);
  EXPECT_FALSE(fitRecovery(std::span(t).first(2), std::span(flat).first(2), 40).ok);
}

namespace {

// The straight-line occlusion test at one row per second, 400 rows, with its TOHb.
void fillLinearOcclusion(Record &record) {
  // StO2 stands at 70, falls from 60 s on by 0.5 a second down to 40, holds until the release at
  // 240 s, climbs 2 a second to 90 at 265 s and drops 0.5 a second back to 70.
  record.settings.rateIndex = 4;
  synthetic::fillChannel(record.store, record.settings, 0, 400, synthetic::LinearOcclusion{},
                         synthetic::LinearOcclusion::tohb);
}

}  // namespace

TEST(OcclusionKinetics, MeasuresOfAStraightLineTestMatchTheirSums) {
  Record record;
  fillLinearOcclusion(record);
  const OcclusionKinetics k = kinetics(record.rows(), 60, 240);
  EXPECT_TRUE(k.notes.empty());
  for (const char *key : {"baseline", "desatSlope", "upslope", "hyperaemia", "timeToPeak", "t95",
                          "hyperaemiaArea", "desaturationArea", "halfRecovery"})
    EXPECT_EQ(reason(k, key), QString()) << key;
  EXPECT_NEAR(k.baseline, 70, 1e-4);
  EXPECT_DOUBLE_EQ(k.baselineNoise, 0);
  EXPECT_NEAR(k.endOcclusion, 40, 1e-4);
  EXPECT_NEAR(k.desatSlope, -0.5, 1e-5);
  EXPECT_NEAR(k.desaturationArea, 0.5 * (59 * 60 / 2) + 120 * 30, 1e-2);  // 0.5·(0+…+59) + 120 rows of 30
  EXPECT_NEAR(k.upslope, 2, 1e-5);
  EXPECT_NEAR(k.hyperaemia, 20, 1e-4);
  EXPECT_DOUBLE_EQ(k.timeToPeak, 25);
  // The level is 95 % of the climb from 40 to 90, so 40 + 47.5 = 87.5; it is reached between rows
  // by interpolation, (87.5 − 86)/2 = 0.75 s past 263 s.
  EXPECT_NEAR(k.t95, 23.75, 1e-4);  // 87.5 % between 86 at 263 s and 88 at 264 s
  EXPECT_NEAR(k.hyperaemiaArea, 2 * 55 + (39 * 20 - 0.5 * 780), 1e-2);  // 2·(1+…+10) + Σ(20 − k/2)
  EXPECT_NEAR(k.halfRecovery, 7.5, 1e-4);

  const OcclusionResponse &tohb = k.tohb;
  EXPECT_TRUE(tohb.reasons.empty());
  EXPECT_NEAR(tohb.baseline, 1, 1e-6);
  EXPECT_NEAR(tohb.endOcclusion, 0.9, 1e-6);
  EXPECT_NEAR(tohb.desaturationArea, 180 * 0.1, 1e-4);
  EXPECT_NEAR(tohb.upslope, 0.02, 1e-6);
  EXPECT_NEAR(tohb.hyperaemia, 0.3, 1e-6);
  EXPECT_DOUBLE_EQ(tohb.timeToPeak, 20);
  EXPECT_NEAR(tohb.t95, 19, 1e-3);
  // Rising from 0.9 at 0.02 a second, TOHb is back at its baseline after 5 s: the 15 rows up to
  // the peak add 0.02·(1+…+15) = 2.4, and the fall of 0.01 a second adds 0.01·(29+…+1) = 4.35.
  EXPECT_NEAR(tohb.hyperaemiaArea, 0.02 * 120 + 0.01 * 435, 1e-4);

  // The recovery ends at the next mark: the peak and the areas stop there.
  const OcclusionKinetics cut = occlusionKinetics(record.rows(), {60, 240, 260});
  // The end row is exclusive: the last one used is 259, 19 s after the release, at 40 + 2·19 = 78.
  EXPECT_NEAR(cut.hyperaemia, 78 - 70, 1e-4);
  EXPECT_DOUBLE_EQ(cut.timeToPeak, 19);
  EXPECT_NEAR(cut.hyperaemiaArea, 2 * (1 + 2 + 3 + 4), 1e-3);
}

// A measure whose premise fails has no value and says why; the others keep theirs.
TEST(OcclusionKinetics, MeasuresWhosePremiseFailsAreNullWithTheReason) {
  // The synthetic occlusion's fall, then `after(s from the release)`.
  const auto fallThen = [](double (*after)(double)) {
    return [after](double t) {
      return t < 60 ? 70 : t < 240 ? std::max(40.0, 70 - 0.5 * (t - 60)) : after(t - 240);
    };
  };
  // One curve with its expected outcome: the measures in nulls must be NaN with a reason that
  // starts with because, those in values must have a number and no reason.
  struct Case {
    const char *name;
    std::function<double(double)> curve;
    int occluded;
    std::vector<const char *> nulls;
    const char *because;  // how their reason starts
    std::vector<const char *> values;
  };
  // What needs a rise after the release. The peak is not among them: a highest value exists even
  // when StO2 stays flat.
  const std::vector<const char *> recovery = {"halfRecovery", "tau",     "amplitude",
                                              "r2",           "upslope", "hyperaemia",
                                              "timeToPeak",   "t95",     "hyperaemiaArea"};
  std::vector<const char *> all = recovery;
  all.insert(all.end(), {"desatSlope", "desaturationArea"});
  // In the second curve StO2 swings between 70.6 and 69.4, so there is no fall beyond the noise.
  // In the fourth a swing of ±15 hides a rise of 20: the fit is made and r2 keeps its value, but
  // tau and amplitude are withheld.
  const Case cases[] = {
      {"flat", [](double) { return 70.0; }, 60, all, "no desaturation", {"baseline", "endOcclusion", "peak"}},
      {"a fall within the baseline's noise",
       [](double t) { return 70 + (int(t) % 2 == 0 ? 1 : -1) * 0.6; },
       60,
       all,
       "no desaturation",
       {"baseline"}},
      {"no rise after the release",
       fallThen([](double) { return 40.0; }),
       60,
       recovery,
       "no rise after the release",
       {"desatSlope", "desaturationArea", "peak"}},
      {"a recovery lost in noise",
       fallThen([](double t) { return 60 - 20 * std::exp(-t / 20) + (int(t) % 2 == 0 ? -15 : 15); }),
       60,
       {"tau", "amplitude"},
       "the fit explains too little of the recovery: r² ",
       {"r2", "upslope", "hyperaemia"}},
      {"no baseline", synthetic::Occlusion{0, 240}, 0, all, "needs the baseline", {"endOcclusion"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Record record;
    record.settings.rateIndex = 4;
    synthetic::fillChannel(record.store, record.settings, 0, 400, c.curve);
    const OcclusionKinetics k = kinetics(record.rows(), c.occluded, 240);
    const std::pair<const char *, double> values[] = {{"baseline", k.baseline},
                                                      {"endOcclusion", k.endOcclusion},
                                                      {"peak", k.peak},
                                                      {"desatSlope", k.desatSlope},
                                                      {"halfRecovery", k.halfRecovery},
                                                      {"tau", k.tau},
                                                      {"amplitude", k.amplitude},
                                                      {"r2", k.r2},
                                                      {"upslope", k.upslope},
                                                      {"hyperaemia", k.hyperaemia},
                                                      {"timeToPeak", k.timeToPeak},
                                                      {"t95", k.t95},
                                                      {"hyperaemiaArea", k.hyperaemiaArea},
                                                      {"desaturationArea", k.desaturationArea}};
    // An unknown key fails the test but must still return something; ADD_FAILURE permits that in a
    // function with a result, where a fatal assertion would not compile.
    const auto value = [&](const char *key) {
      for (const auto &[name, v] : values)
        if (qstrcmp(name, key) == 0) return v;
      ADD_FAILURE() << key;
      return 0.0;
    };
    for (const char *key : c.nulls) {
      EXPECT_TRUE(std::isnan(value(key))) << key;
      EXPECT_TRUE(reason(k, key).startsWith(QString::fromUtf8(c.because)))
          << key << ": " << reason(k, key).toStdString();
    }
    for (const char *key : c.values) {
      EXPECT_FALSE(std::isnan(value(key))) << key;
      EXPECT_EQ(reason(k, key), QString()) << key;
    }
    if (!std::isnan(k.r2)) {
      EXPECT_EQ(k.r2 < FitR2Least, !reason(k, "tau").isEmpty());
    }
    // TOHb stays at 1 mM: the occlusion does not change it.
    EXPECT_TRUE(std::isnan(k.tohb.hyperaemia));
    EXPECT_FALSE(k.tohb.reason("hyperaemia").isEmpty());
  }
}

TEST(OcclusionKinetics, ABaselineCutByTheRecordsStartIsGivenWithANote) {
  Record record;
  record.settings.rateIndex = 4;
  synthetic::fillChannel(record.store, record.settings, 0, 400, synthetic::Occlusion{12, 240});
  const OcclusionKinetics k = kinetics(record.rows(), 12, 240);
  EXPECT_NEAR(k.baseline, 70, 1e-4);
  // A short baseline is a note, not a reason: the value over 12 s stands and the measures built on
  // it are still computed.
  EXPECT_EQ(k.note("baseline"),
            QStringLiteral("over 12 s only: the record starts 12 s before the occlusion"));
  EXPECT_EQ(reason(k, "baseline"), QString());
  EXPECT_NEAR(k.tau, 20, 0.2);
}

TEST(OcclusionKinetics, LeavesOutWhatTheQualityFlagsAndSaysSo) {
  Record record;
  fillLinearOcclusion(record);
  // A knock on the arm in the baseline: 2 G for 3 s, and StO2 jumps with it.
  for (int row = 40; row < 43; ++row) {
    RecordingAccess::record(record.store, 0, row).acc[2] = 3.0f;
    RecordingAccess::record(record.store, 0, row).sto2 = 0.95f;
  }
  // Shows that the knock matters: three rows at 95 instead of 70 lift the baseline, so the 70
  // below comes from leaving them out.
  EXPECT_GT(kinetics(record.rows(), 60, 240).baseline, 72);
  const ChannelQuality quality = signalQuality(record.rows());
  const OcclusionKinetics k = kinetics(quality.leavingOut(record.rows()), 60, 240);
  EXPECT_NEAR(k.baseline, 70, 1e-4);
  EXPECT_EQ(k.leftOut, 3 + 2);  // the knock and 0.5 s (one row) either side
  EXPECT_EQ(k.note("leftOut"), QStringLiteral("5 samples flagged for motion or out of range left out"));
  EXPECT_NEAR(k.hyperaemia, 20, 1e-4);
}
