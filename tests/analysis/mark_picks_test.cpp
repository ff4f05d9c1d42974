#include <gtest/gtest.h>

#include "analysis/mark_picks.h"
#include "support/recording_access.h"

namespace {

// 100 rows. "off" at 10 comes before any "on"; "on" at 20 and 60, "off" at 40 and 80, a sensor's mark
// at 40 too (the operator's label names that row) and one at 90.
void markCuffs(Recording &store) {
  RecordingAccess::setCount(store, 0, 100);
  RecordingAccess::setLength(store, 100);
  const std::pair<int, const char *> operators[] = {
      {10, "off"}, {20, "on"}, {40, "off"}, {60, "on"}, {80, "off"}};
  for (const auto &[row, label] : operators) store.addOperatorMark(row, {QString::fromLatin1(label), 0, 0});
  store.addEvent(1, 40);
  store.addEvent(1, 90);
}

}  // namespace

TEST(MarkPicks, IntervalsAreNamedByTheirBoundingMarks) {
  Recording store;
  markCuffs(store);
  QStringList named;
  for (const MarkInterval &i : mark_picks::markIntervals(store))
    named << QStringLiteral("%1-%2 %3>%4").arg(i.rows.from).arg(i.rows.to).arg(i.from, i.to);
  EXPECT_EQ(named, (QStringList{"0-10 >off", "10-20 off>on", "20-40 on>off", "40-60 off>on", "60-80 on>off",
                                "80-90 off>Mark 7", "90-100 Mark 7>"}));
}

TEST(MarkPicks, AnOcclusionIsTheFirstOnAndTheNextOffAfterIt) {
  Recording store;
  markCuffs(store);
  const auto occlusion = mark_picks::occlusionByLabels(store, QStringLiteral("on"), QStringLiteral("off"));
  ASSERT_TRUE(occlusion);
  EXPECT_EQ(occlusion->occluded, 20);
  EXPECT_EQ(occlusion->released, 40);
  EXPECT_EQ(occlusion->recoveryEnd, 60);  // the next mark
  EXPECT_FALSE(mark_picks::occlusionByLabels(store, QStringLiteral("on"), QStringLiteral("nowhere")));
  EXPECT_FALSE(mark_picks::occlusionByLabels(store, QStringLiteral("Mark 7"), QStringLiteral("on")));
}
