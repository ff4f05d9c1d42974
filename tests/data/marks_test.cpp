/*
 * Checks how marks are listed, edited, named and reported to the journal. Events sit in one list
 * for the operator and one for each sensor, while marks() merges them by row and supplies labels
 * and details. Most tests begin with the same twenty-row recording from mark(), make their edits
 * and compare the merged result through expectMarks. A spy in place of the journal keeps the calls
 * that the edits cause.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/recording.h"
#include "support/recording_access.h"

namespace {

// Twenty rows on two channels; the operator marked rows 5 and 12, sensor 2 row 8, sensor 1 row 12.
void mark(Recording &store) {
  Sample s;
  for (int row = 0; row < 20; ++row) {
    RecordingAccess::put(store, 0, row, s);
    RecordingAccess::put(store, 1, row, s);
  }
  store.channelCount = 2;
  // Row 12 goes in before row 5 on purpose: the operator's list keeps that order, while marks()
  // has to sort.
  store.addEvent(OperatorEvents, 12);
  store.addEvent(OperatorEvents, 5);
  store.addEvent(2, 8);
  store.addEvent(1, 12);
}

struct Listed {
  int row;
  MarkSource source;
  const char *label;
  int channel;
  double duration;
  bool operator==(const Mark &m) const {
    return m.row == row && m.source == source && m.details.label == QString::fromUtf8(label) &&
           m.details.channel == channel && m.details.duration == duration;
  }
};

void expectMarks(const Recording &store, const std::vector<Listed> &expected) {
  const std::vector<Mark> marks = store.marks();
  // The sizes must agree before the loop indexes both vectors. A failed ASSERT leaves only this
  // helper, and the test that called it goes on.
  ASSERT_EQ(marks.size(), expected.size());
  for (size_t i = 0; i < marks.size(); ++i)
    EXPECT_TRUE(expected[i] == marks[i])
        << "mark " << i + 1 << " at row " << marks[i].row << ": " << marks[i].details.label.toStdString();
}

// What the journal is told about marks.
struct MarkSpy final : RecordSink {
  // Each call becomes one line of text, so a single comparison covers the contents and the order
  // of the calls.
  std::vector<QString> told;
  void recordStored(int, RecordKind, const Sample &) override {}
  void eventAdded(int list, int value) override {
    told.push_back(QStringLiteral("event %1 %2").arg(list).arg(value));
  }
  void markDescribed(int list, int row, const MarkDetails &d) override {
    told.push_back(
        QStringLiteral("mark %1 %2 %3 %4 %5").arg(list).arg(row).arg(d.label).arg(d.duration).arg(d.channel));
  }
  void markMoved(int list, int row, int toRow) override {
    told.push_back(QStringLiteral("move %1 %2 %3").arg(list).arg(row).arg(toRow));
  }
};

}  // namespace

TEST(Marks, UnnamedMarksAreNumberedByTheirPlaceAndTheOperatorsComeFirstAtARow) {
  Recording store;
  mark(store);
  // Numbers follow the place in the merged list, not the source: the sensor's mark at row 12 comes
  // after the operator's there and so becomes Mark 4.
  expectMarks(store, {{5, MarkSource::Operator, "Mark 1", 0, 0},
                      {8, MarkSource::Sensor, "Mark 2", 2, 0},
                      {12, MarkSource::Operator, "Mark 3", 0, 0},
                      {12, MarkSource::Sensor, "Mark 4", 1, 0}});
}

TEST(Marks, EditsOfTheOperatorsMarksAndWhatTheJournalIsTold) {
  Recording store;
  mark(store);
  MarkSpy spy;
  // Attached after mark(), so that the spy hears of the edits alone.
  store.sink = &spy;
  EXPECT_TRUE(store.describeMark(OperatorEvents, 5, {QStringLiteral(" cuff\ton\n"), 2.5, 1}));
  EXPECT_TRUE(store.describeMark(2, 8, {QStringLiteral("sensor press"), 0.5, 0}));  // keeps channel 2
  EXPECT_TRUE(store.moveOperatorMark(5, 15));
  // An added mark reaches the journal as two calls, first the event and then its description.
  EXPECT_TRUE(store.addOperatorMark(3, {QStringLiteral("start"), 0, 0}));
  // Only the operator's mark at row 12 goes; the sensor's stays and is now third in the list,
  // hence Mark 3. The journal is told of a deletion as a move to row -1.
  EXPECT_TRUE(store.deleteOperatorMark(12));
  expectMarks(store, {{3, MarkSource::Operator, "start", 0, 0},
                      {8, MarkSource::Sensor, "sensor press", 2, 0.5},
                      {12, MarkSource::Sensor, "Mark 3", 1, 0},
                      {15, MarkSource::Operator, "cuff on", 1, 2.5}});
  EXPECT_EQ(spy.told,
            (std::vector<QString>{"mark 0 5 cuff on 2.5 1", "mark 2 8 sensor press 0.5 2", "move 0 5 15",
                                  "event 0 3", "mark 0 3 start 0 0", "move 0 12 -1"}));
  // The list stays closed up after a deletion: every reader stops at its first free entry.
  EXPECT_EQ(store.eventList(OperatorEvents)[2], -1);
  // The spy is declared after the store and so is destroyed before it. Detaching it here keeps the
  // store from holding a pointer to a dead object.
  store.sink = nullptr;
}

TEST(Marks, EditsTheRecordDoesNotAllowChangeNothing) {
  struct Case {
    const char *what;
    bool (*edit)(Recording &);
  };
  const Case cases[] = {
      {"a sensor's mark moved", [](Recording &s) { return s.moveOperatorMark(8, 9); }},
      {"a sensor's mark deleted", [](Recording &s) { return s.deleteOperatorMark(8); }},
      {"moved onto another operator's mark", [](Recording &s) { return s.moveOperatorMark(5, 12); }},
      {"moved past the record", [](Recording &s) { return s.moveOperatorMark(5, 20); }},
      {"added where the operator marked already", [](Recording &s) { return s.addOperatorMark(12, {}); }},
      {"added past the record", [](Recording &s) { return s.addOperatorMark(-1, {}); }},
      {"a row without a mark described", [](Recording &s) { return s.describeMark(OperatorEvents, 6, {}); }},
      {"a negative duration",
       [](Recording &s) {
         // The braces hold label, duration and channel, in this order.
         return s.describeMark(OperatorEvents, 5, {{}, -1, 0});
       }},
      {"a third channel",
       [](Recording &s) {
         // The recording has two channels, so 3 names none of them.
         return s.describeMark(OperatorEvents, 5, {{}, 0, 3});
       }},
  };
  for (const Case &c : cases) {
    // A new recording for each case, so that an edit wrongly let through cannot affect the next
    // one. Its rows are 0 to 19, which makes 20 the first row past the end.
    Recording store;
    mark(store);
    EXPECT_FALSE(c.edit(store)) << c.what;
    expectMarks(store, {{5, MarkSource::Operator, "Mark 1", 0, 0},
                        {8, MarkSource::Sensor, "Mark 2", 2, 0},
                        {12, MarkSource::Operator, "Mark 3", 0, 0},
                        {12, MarkSource::Sensor, "Mark 4", 1, 0}});
  }
}

TEST(Marks, APresetLabelGoesWithTheEventButtonsMarkAndAResetForgetsIt) {
  Recording store;
  store.current[0].time = 1;
  store.append(0);
  store.addOperatorEvent({QStringLiteral("cuff off"), 0, 0});
  expectMarks(store, {{1, MarkSource::Operator, "cuff off", 0, 0}});
  // The second mark lands on row 1 again. Had the reset kept the details of the first, it would
  // show the old label instead of Mark 1.
  store.resetForRealTime();
  store.current[0].time = 2;
  store.append(0);
  store.addOperatorEvent();
  expectMarks(store, {{1, MarkSource::Operator, "Mark 1", 0, 0}});
}

TEST(Marks, LabelsAreOneLineOfAtMostEightyUnits) {
  // Tab, CR and LF each become one space, so CR LF gives two; the spaces at both ends are cut off.
  EXPECT_EQ(marks::cleanLabel(QStringLiteral("  a\tb\r\nc ")), QStringLiteral("a b  c"));
  EXPECT_EQ(marks::cleanLabel(QString(100, u'x')).size(), marks::LabelMax);
  // A cut through a surrogate pair drops its first half.
  const QString emoji = QString(marks::LabelMax - 1, u'x') + QString::fromUtf8("\xF0\x9F\x98\x80");
  // The emoji takes two UTF-16 units, so the limit falls between them. Keeping the first alone
  // would leave invalid text, and the label ends one unit short of the limit.
  EXPECT_EQ(marks::cleanLabel(emoji), QString(marks::LabelMax - 1, u'x'));
}

TEST(Marks, NamedOnceTheDefaultLabelsStayWhenMarksAreAddedBeforeThem) {
  Recording store;
  mark(store);
  // Stores the numbered labels as real ones. Without this call the mark added at row 1 would push
  // the one at row 5 to Mark 2.
  store.nameUnnamedMarks();
  ASSERT_TRUE(store.addOperatorMark(1, {QStringLiteral("start"), 0, 0}));
  expectMarks(store, {{1, MarkSource::Operator, "start", 0, 0},
                      {5, MarkSource::Operator, "Mark 1", 0, 0},
                      {8, MarkSource::Sensor, "Mark 2", 2, 0},
                      {12, MarkSource::Operator, "Mark 3", 0, 0},
                      {12, MarkSource::Sensor, "Mark 4", 1, 0}});
}

// The chart stops reading a list at its first row past the plot, so an added or moved mark takes its
// place in the order of the rows.
TEST(Marks, TheOperatorsListStaysInTheOrderOfItsRowsAfterAnAddOrAMove) {
  Recording store;
  mark(store);  // the operator's list holds 12, then 5, as the rows came
  // The add puts 9 into its place and sorts the list to 5, 9, 12; the move then takes 12 to the
  // front as 2.
  ASSERT_TRUE(store.addOperatorMark(9, {}));
  ASSERT_TRUE(store.moveOperatorMark(12, 2));
  const int *list = store.eventList(OperatorEvents);
  // Four entries are read: the three rows and the -1 that ends the list.
  EXPECT_EQ(std::vector<int>(list, list + 4), (std::vector<int>{2, 5, 9, -1}));
}

TEST(Marks, DefaultLabelsAreTheNumberedOnesOnly) {
  // Mark, one space and then digits alone make a default label; the case of the letters counts.
  const std::pair<const char *, bool> cases[] = {{"Mark 1", true},   {"Mark 120", true}, {"Mark", false},
                                                 {"Mark ", false},   {"Mark 1a", false}, {"mark 1", false},
                                                 {"cuff on", false}, {"", false}};
  for (const auto &[label, isDefault] : cases)
    EXPECT_EQ(marks::isDefaultLabel(QString::fromUtf8(label)), isDefault) << label;
}
