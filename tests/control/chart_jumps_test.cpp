/*
 * Runs the jumps to a mark and to a typed time against a scripted operator, whose answers are
 * queued before the call and whose lists, notices, errors and beeps are read after it. Both jumps
 * turn a time into a row through the 100 ms interval and return nullopt when there is no row to go
 * to.
 */
#include <gtest/gtest.h>

#include "control/chart_jumps.h"
#include "support/scripted_operator.h"
#include "support/synthetic_record.h"

namespace {

// Two minutes at 100 ms a row (1200 rows) with the operator's marks at 90 s and 30 s, the second
// named, and the sensor's at 60 s.
class ChartJumps : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.rateIndex = 1;
    synthetic::fillChannel(store, settings, 0, 1200, [](double) { return 70.0; });
    // Added out of time order, so the list has to be sorted by onset and not by insertion.
    store.addEvent(OperatorEvents, 900);
    store.addEvent(OperatorEvents, 300);
    store.addEvent(1, 600);
    store.describeMark(OperatorEvents, 300, MarkDetails{QStringLiteral("Cuff on"), 0, 0});
  }
  Recording store;
  AcquisitionSettings settings;
  ScriptedOperator op;
};

}  // namespace

TEST_F(ChartJumps, TheMarksAreListedByOnsetWithTheirLabelsAndThePickIsItsRow) {
  // Entry 1 of the sorted list is the mark at row 600; -1 cancels the second call.
  op.itemChoices = {1, -1};
  EXPECT_EQ(chart_jumps::askMark(store, 100, op), 600);
  ASSERT_EQ(op.itemLists.size(), 1);
  EXPECT_EQ(op.itemLists[0],
            (QStringList{"0:00:30.0   Cuff on", "0:01:00.0   Mark 2", "0:01:30.0   Mark 3"}));
  EXPECT_EQ(chart_jumps::askMark(store, 100, op), std::nullopt) << "cancelled";
}

TEST_F(ChartJumps, ARecordWithoutMarksSaysSoAndAsksNothing) {
  Recording plain;
  synthetic::fillChannel(plain, settings, 0, 100, [](double) { return 70.0; });
  EXPECT_EQ(chart_jumps::askMark(plain, 100, op), std::nullopt);
  EXPECT_TRUE(op.itemLists.isEmpty());
  EXPECT_EQ(op.notices.size(), 1);
}

TEST_F(ChartJumps, ATimeGoesToItsRowAndATimeOutsideTheRecordIsRefused) {
  struct Case {
    const char *typed;
    std::optional<int> row;
    int errors;
  };
  // 0:01:05 is 65000 / 100 = row 650, and 1:05.55 gives 655.5, cut to 655. The last row is 1199,
  // so 0:02:00, row 1200, is already outside.
  for (const Case c :
       {Case{"0:01:05", 650, 0}, Case{"1:05.55", 655, 0}, Case{"0", 0, 0}, Case{"0:01:59.9", 1199, 0},
        Case{"0:02:00", std::nullopt, 1}, Case{"1.5.5", std::nullopt, 1}}) {
    ScriptedOperator asked;
    asked.textAnswers = {QString::fromUtf8(c.typed)};
    EXPECT_EQ(chart_jumps::askTime(store, 100, 250, asked), c.row) << c.typed;
    EXPECT_EQ(asked.errors.size(), c.errors) << c.typed;
    EXPECT_EQ(asked.beeps, c.errors) << c.typed;
  }
  op.textAnswers = {QString()};
  EXPECT_EQ(chart_jumps::askTime(store, 100, 250, op), std::nullopt) << "cancelled";
  EXPECT_TRUE(op.errors.isEmpty());
}
