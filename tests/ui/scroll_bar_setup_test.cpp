/*
 * Checks the scroll bar worked out for a finished record from its length and the samples the chart
 * shows: whether there is one, its range, and its steps.
 */
#include <gtest/gtest.h>

#include "ui/scroll_bar_setup.h"

namespace {

TEST(ScrollBarSetup, AfterRecording) {
  EXPECT_FALSE(scrollBarAfterRecording(150, 800).has_value());
  EXPECT_FALSE(scrollBarAfterRecording(800, 800).has_value());
  struct Case {
    int length, max, smallChange;
  } cases[] = {{810, 10, 1}, {819, 19, 1}, {820, 20, 10}, {999, 199, 10}, {1000, 200, 50}};
  for (const Case &c : cases) {
    const auto setup = scrollBarAfterRecording(c.length, 800);
    ASSERT_TRUE(setup.has_value()) << c.length;
    EXPECT_EQ(setup->maximum, c.max) << c.length;
    EXPECT_EQ(setup->position, c.max) << c.length;
    EXPECT_EQ(setup->singleStep, c.smallChange) << c.length;
  }
}

TEST(ScrollBarSetup, AChartZoomedOutStepsByAFortiethOfItselfAndPagesByItself) {
  // 288000 / 40 = 7200. For 1200 samples a fortieth would be 30, less than the 50 the range
  // already gives, so 50 stays.
  const auto setup = scrollBarAfterRecording(576000, 288000);
  ASSERT_TRUE(setup.has_value());
  EXPECT_EQ(setup->singleStep, 7200);
  EXPECT_EQ(setup->pageStep, 288000);
  EXPECT_EQ(scrollBarAfterRecording(576000, 1200)->singleStep, 50)
      << "a few minutes across keep the arrow's step";
}

}  // namespace
