#include <gtest/gtest.h>

#include "analysis/occlusion_kinetics.h"
#include "analysis/recovery_fit.h"
#include "tests/support/synthetic_record.h"

namespace {

struct Record {
  Recording store;
  AcquisitionSettings settings;
  ChannelRows rows() const { return channelRows(store, settings, 0); }
  int row(double seconds) const {
    return static_cast<int>(std::lround(seconds * 1000 / settings.interval()));
  }
};

QString reason(const OcclusionKinetics &k, const char *key) {
  for (const auto &r : k.reasons)
    if (qstrcmp(r.key, key) == 0) return r.text;
  return {};
}

}  // namespace

TEST(OcclusionKinetics, ExactRecoveryMatchesClosedForm) {
  for (const int rateIndex : {1, 4}) {  // 10 rows per second and one
    SCOPED_TRACE(rateIndex);
    Record record;
    record.settings.RateIndex = rateIndex;
    const synthetic::Occlusion occlusion;
    synthetic::fillChannel(record.store, record.settings, 0, record.row(600), occlusion);
    const OcclusionKinetics k =
        occlusionKinetics(record.rows(), record.row(occlusion.occluded), record.row(occlusion.released));
    EXPECT_TRUE(k.reasons.empty());
    EXPECT_NEAR(k.baseline, 70, 1e-4);
    EXPECT_NEAR(k.desatSlope, -0.5, 0.5 * 0.005);
    EXPECT_NEAR(k.endOcclusion, 40, 1e-4);
    EXPECT_NEAR(k.peak, 85 - 45 * std::exp(-(120 - record.settings.interval() / 1000.0) / 20), 1e-3);
    EXPECT_NEAR(k.peakTime, 360 - record.settings.interval() / 1000.0, 1e-9);
    EXPECT_NEAR(k.halfRecovery, synthetic::Occlusion::halfRecovery(),
                0.01 * synthetic::Occlusion::halfRecovery());
    EXPECT_NEAR(k.tau, 20, 0.2);
    EXPECT_NEAR(k.amplitude, 85, 0.05);
    EXPECT_NEAR(k.r2, 1, 1e-6);
    EXPECT_NEAR(recoveryCurve(k, 20), 85 - 45 / M_E, 0.05);
  }
}

TEST(OcclusionKinetics, QuantitiesWithoutDataAreNullWithAReason) {
  Record record;
  record.settings.RateIndex = 4;
  synthetic::Occlusion occlusion;
  occlusion.occluded = 0;
  synthetic::fillChannel(record.store, record.settings, 0, 300, occlusion);

  // Occluded from the first row: no baseline, so no half-recovery level; the fit still runs.
  OcclusionKinetics k = occlusionKinetics(record.rows(), 0, 240);
  EXPECT_TRUE(std::isnan(k.baseline));
  EXPECT_FALSE(reason(k, "baseline").isEmpty());
  EXPECT_TRUE(std::isnan(k.halfRecovery));
  EXPECT_FALSE(reason(k, "halfRecovery").isEmpty());
  EXPECT_NEAR(k.tau, 20, 0.2);

  // Released on the last row: nothing after it to find a peak in or fit.
  k = occlusionKinetics(record.rows(), 10, 300);
  for (const char *key : {"peak", "peakTime", "tau", "amplitude", "r2"}) {
    EXPECT_FALSE(reason(k, key).isEmpty()) << key;
  }
  EXPECT_TRUE(std::isnan(k.peak) && std::isnan(k.tau) && std::isnan(k.r2));

  // A recovery that stays below half-way never reaches the level.
  synthetic::fillChannel(record.store, record.settings, 0, 400, [](double t) {
    return t < 60 ? 70 : t < 120 ? 40 : 50;
  });
  k = occlusionKinetics(record.rows(), 60, 120);
  EXPECT_TRUE(std::isnan(k.halfRecovery));
  EXPECT_EQ(reason(k, "halfRecovery"), QStringLiteral("StO2 never reached the half-recovery level"));
}

TEST(RecoveryFit, FindsTheTimeConstantAcrossScales) {
  struct Case {
    double tau, step;
    int points;
  };
  const Case cases[] = {{0.5, 0.05, 40}, {20, 0.1, 1200}, {20, 5, 24}, {300, 1, 120}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.tau);
    std::vector<double> t, y;
    for (int i = 0; i < c.points; ++i) {
      t.push_back(i * c.step);
      y.push_back(90 - 50 * std::exp(-t.back() / c.tau) + (i % 2 == 0 ? 0.01 : -0.01));
    }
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
