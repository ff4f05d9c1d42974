/*
 * Checks a running mean over the latest samples, each window ending at the sample it is for. The
 * helper starts the mean at the first visible index and then steps through the rest one by one,
 * the order in which the mean is meant to be used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "view/running_mean.h"

namespace {

// first must be a valid index. Values are fetched through the callback, so start() can also reach
// back to samples before first.
std::vector<double> averaged(const std::vector<double> &values, int length, int first) {
  RunningMean mean(length);
  const auto value = [&](int i) { return values[i]; };
  std::vector<double> out{mean.start(first, value)};
  for (int v = first + 1; v < static_cast<int>(values.size()); ++v) out.push_back(mean.next(v, value));
  return out;
}

}  // namespace

TEST(RunningMean, WindowIsShorterAtTheStartOfTheRecord) {
  const std::vector<double> out = averaged({1, 2, 3, 4, 5, 6, 7}, 5, 0);
  EXPECT_DOUBLE_EQ(out[0], 1);
  EXPECT_DOUBLE_EQ(out[1], 1.5);
  EXPECT_DOUBLE_EQ(out[2], 2);
  EXPECT_DOUBLE_EQ(out[3], 2.5);
  EXPECT_DOUBLE_EQ(out[4], 3);
  // The first full window of five is at index 4; here the 1 has dropped out and 2 to 6 remain.
  EXPECT_DOUBLE_EQ(out[5], 4);
  EXPECT_DOUBLE_EQ(out[6], 5);
}

TEST(RunningMean, SamplesLeftOfTheFirstVisibleTakePart) {
  const std::vector<double> out = averaged({10, 20, 30, 40, 50}, 3, 3);
  EXPECT_DOUBLE_EQ(out[0], 30);  // 20, 30, 40
  EXPECT_DOUBLE_EQ(out[1], 40);
}

TEST(RunningMean, LengthOneDrawsTheValuesAsTheyAre) {
  const std::vector<double> out = averaged({0.25, -1, 3}, 1, 0);
  EXPECT_EQ(out, (std::vector<double>{0.25, -1, 3}));
}

// A NaN added to a sum cannot be subtracted out again, so the mean must recover by other means
// once index 2 leaves the window.
TEST(RunningMean, NotANumberSpoilsOnlyTheWindowsThatHoldIt) {
  const std::vector<double> out = averaged({1, 1, NAN, 1, 1, 1, 1}, 3, 0);
  EXPECT_FALSE(std::isnan(out[1]));
  EXPECT_TRUE(std::isnan(out[2]));
  EXPECT_TRUE(std::isnan(out[3]));
  EXPECT_TRUE(std::isnan(out[4]));
  EXPECT_DOUBLE_EQ(out[5], 1);
  EXPECT_DOUBLE_EQ(out[6], 1);
}
