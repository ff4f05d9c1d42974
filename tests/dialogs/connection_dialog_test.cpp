/*
 * Drives the connection dialog through its real widgets and checks what it stores in choices, what
 * it asks of its actions and what it tells the operator. Clicks on sensor rows fill choices in the
 * order of selection, the thickness boxes write tenths of a millimetre into it, and a button hands
 * it to start(). RecordingActions stands in for the hardware side and logs each call as text, so
 * that a whole sequence can be compared at once. ScriptedOperator collects the notices.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWheelEvent>

#include "data/acquisition.h"
#include "dialogs/connection_dialog.h"
#include "support/connection_dialog_driver.h"
#include "support/named_widget.h"
#include "support/scripted_operator.h"
#include "ui/connection_actions.h"

namespace {

struct RecordingActions : ConnectionActions {
  QStringList calls;
  bool result = true;
  int failStatus = 0;
  ConnectionChoices request;  // the last one handed over
  bool start(StartMode mode, ConnectionChoices &handed) override {
    calls << QString("Start(%1)").arg(static_cast<int>(mode));
    // Copied before status is written, so request shows what the dialog handed over and not the
    // outcome.
    request = handed;
    if (!result) handed.status = failStatus;
    return result;
  }
  void sendSettings(int ch) override { calls << QString("SendSettings(%1)").arg(ch); }
  void disconnectChannel(int ch) override { calls << QString("Disconnect(%1)").arg(ch); }
};

class Dialog : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog.setActions(&actions);
    // The three leading spaces take the place of the "(1)" or "(2)" marker, so the serial numbers
    // stay aligned.
    dialog.offerSensors({"   100000-001", "   200000-002", "   300000-003"});
  }
  void click(int row) { clickSensorRow(dialog, row); }
  QString item(int row) const { return sensorListTexts(dialog).value(row); }

  // The order of these members matters: the dialog takes op in its constructor, and the references
  // below look up widgets that exist only once the dialog does.
  ScriptedOperator op;
  ConnectionDialog dialog{op};
  RecordingActions actions;
  QLabel &selectionCount = widget<QLabel>(dialog, "selectionCount");
  QDoubleSpinBox &thicknessBox1 = widget<QDoubleSpinBox>(dialog, "thicknessBox1");
  QDoubleSpinBox &thicknessBox2 = widget<QDoubleSpinBox>(dialog, "thicknessBox2");
  QComboBox &autoOffBox = widget<QComboBox>(dialog, "autoOffBox");
  QPushButton &setButton = widget<QPushButton>(dialog, "setButton");
  QPushButton &uploadButton = widget<QPushButton>(dialog, "uploadButton");
  QPushButton &startRealTimeButton = widget<QPushButton>(dialog, "startRealTimeButton");
};

}  // namespace

TEST_F(Dialog, SelectsAtMostTwoSensorsAndRenumbersOnDeselect) {
  click(0);
  click(1);
  click(2);
  EXPECT_EQ(dialog.choices.count, 2);
  EXPECT_EQ(item(0), "(1)100000-001");
  EXPECT_EQ(item(1), "(2)200000-002");
  EXPECT_EQ(item(2), "   300000-003");
  EXPECT_EQ(selectionCount.text(), "2 selected.(max. 2)");
  EXPECT_FALSE(uploadButton.isEnabled());
  // isHidden() tells whether the box itself was hidden, so it also works while the dialog is not
  // on the screen, where isVisible() would be false for every child.
  EXPECT_FALSE(thicknessBox2.isHidden());

  click(0);
  EXPECT_EQ(dialog.choices.count, 1);
  // The remaining sensor moves down to index 0, so its channel number changes along with its
  // marker.
  EXPECT_EQ(dialog.choices.serials[0], "200000-002");
  EXPECT_EQ(item(0), "   100000-001");
  EXPECT_EQ(item(1), "(1)200000-002");
  EXPECT_TRUE(uploadButton.isEnabled());
  EXPECT_TRUE(thicknessBox2.isHidden());
}

TEST_F(Dialog, ThicknessStaysBetweenOneAndElevenMillimetres) {
  thicknessBox1.setValue(3.0);
  EXPECT_EQ(thicknessBox1.text(), "3.0mm");
  thicknessBox1.setValue(11.0);
  thicknessBox1.stepUp();
  // The step beyond 11.0 mm has no effect; 110 is the same limit in tenths.
  EXPECT_EQ(dialog.choices.thickness[0], 110);
  EXPECT_EQ(thicknessBox1.text(), "11.0mm");
  thicknessBox1.setValue(1.0);
  thicknessBox1.stepDown();
  EXPECT_EQ(dialog.choices.thickness[0], 10);
  EXPECT_EQ(thicknessBox1.text(), "1.0mm");
}

TEST_F(Dialog, ThicknessBoxStepsByKeysAndWheel) {
  thicknessBox1.setValue(3.0);
  QTest::keyClick(&thicknessBox1, Qt::Key_Up);
  EXPECT_EQ(dialog.choices.thickness[0], 31);
  QTest::keyClick(&thicknessBox1, Qt::Key_Down);
  QTest::keyClick(&thicknessBox1, Qt::Key_Down);
  EXPECT_EQ(dialog.choices.thickness[0], 29);
  // A page key moves by ten tenths: 2.9 mm becomes 3.9 mm.
  QTest::keyClick(&thicknessBox1, Qt::Key_PageUp);
  EXPECT_EQ(thicknessBox1.text(), "3.9mm");
  // Ten tenths down from 15 would give 5, below the lower end of 10.
  thicknessBox1.setValue(1.5);
  QTest::keyClick(&thicknessBox1, Qt::Key_PageDown);  // held at the bottom of the range
  EXPECT_EQ(dialog.choices.thickness[0], 10);

  // Sends the event straight to the widget and returns after it is handled, so the value can be
  // read on the next line. An angle of 120 is one notch.
  const auto wheel = [](QWidget *target, int angle) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
  };
  // Goes on from the 10 left by the page key: two notches up give 12.
  wheel(&thicknessBox1, 2 * 120);
  EXPECT_EQ(dialog.choices.thickness[0], 12);
  wheel(&thicknessBox1, -120);
  EXPECT_EQ(dialog.choices.thickness[0], 11);
  wheel(&thicknessBox1, 60);  // half a notch of a fine wheel waits for the other half
  EXPECT_EQ(dialog.choices.thickness[0], 11);
  wheel(&thicknessBox1, 60);
  EXPECT_EQ(dialog.choices.thickness[0], 12);
}

// A typed thickness counts once the operator confirms it; one below the range is taken as its
// lower end, and a key that would take it above the range is refused.
TEST_F(Dialog, TypedThicknessIsTakenWithinTheRange) {
  struct Case {
    const char *typed;
    int tenths;
  };
  // "12" ends as 10 tenths because the 2 would make it 12 mm and is refused, which leaves "1".
  // "0.5" gets as far as being typed and is raised to the lower end.
  for (const Case c : {Case{"5.5", 55}, Case{"11.0", 110}, Case{"0.5", 10}, Case{"12", 10}, Case{"7", 70}}) {
    // Starting from 3.0 each time keeps a case from passing on the value left by the one before
    // it.
    thicknessBox1.setValue(3.0);
    thicknessBox1.selectAll();
    QTest::keyClicks(&thicknessBox1, c.typed);
    QTest::keyClick(&thicknessBox1, Qt::Key_Return);
    thicknessBox1.interpretText();
    EXPECT_EQ(dialog.choices.thickness[0], c.tenths) << c.typed;
  }
}

TEST_F(Dialog, SecondThicknessFollowsTheSecondSensor) {
  click(0);
  click(1);
  thicknessBox2.setValue(4.2);
  EXPECT_EQ(dialog.choices.thickness[1], 42);
  EXPECT_EQ(dialog.choices.thickness[0], 30) << "each channel keeps its own thickness";
}

TEST_F(Dialog, SetWithTwoSensorsSendsToBothAndStaysOpen) {
  click(0);
  click(2);
  setButton.click();
  // Channel numbers follow the order of selection, not the rows: row 2 is channel 1. Both channels
  // get their settings before either is disconnected.
  EXPECT_EQ(actions.calls, QStringList({"Start(2)", "SendSettings(0)", "SendSettings(1)", "Disconnect(0)",
                                        "Disconnect(1)"}));
  EXPECT_EQ(actions.request.count, 2);
  EXPECT_EQ(actions.request.serials[1], "300000-003") << "the request carries the operator's choices";
  EXPECT_EQ(op.notices, QStringList{"Set up 100000-001 and 300000-003."});
}

TEST_F(Dialog, SetWithOneSensorNamesIt) {
  click(1);
  setButton.click();
  EXPECT_EQ(actions.calls, QStringList({"Start(2)", "SendSettings(0)", "Disconnect(0)"}));
  EXPECT_EQ(op.notices, QStringList{"Set up 200000-002."});
}

TEST_F(Dialog, FailedStartNamesTheSensorAndTheCode) {
  click(0);
  click(1);
  actions.result = false;
  // 19 is 16 + 3: the notice gives 3 as the code and names the second sensor.
  actions.failStatus = 19;
  startRealTimeButton.click();
  EXPECT_EQ(op.notices, QStringList{"Unable to connect 200000-002. code=3"});
  EXPECT_EQ(dialog.result(), 0);
}

TEST_F(Dialog, AutoOffTimeFollowsTheList) {
  click(0);
  // Only the first pair spells out its type; the others take it from there. The minutes are read
  // after the click, once the dialog has passed its choices on.
  for (auto [index, minutes] : {std::pair{0, 0}, {1, 10}, {2, 30}, {3, 60}}) {
    autoOffBox.setCurrentIndex(index);
    startRealTimeButton.click();
    EXPECT_EQ(dialog.choices.autoOffMinutes, minutes);
  }
}

TEST_F(Dialog, RateListWritesEveryIntervalInOneUnit) {
  const QComboBox &rateBox = widget<QComboBox>(dialog, "rateBox");
  // Asserted rather than expected, since the loop below uses the row number as an index into
  // RateInterval.
  ASSERT_EQ(rateBox.count(), RateCount);
  const QRegularExpression seconds(QStringLiteral("^\\d+\\.\\d+s$"));
  for (int i = 0; i < rateBox.count(); ++i) {
    EXPECT_TRUE(seconds.match(rateBox.itemText(i)).hasMatch()) << rateBox.itemText(i).toStdString();
    // Dropping the final "s" leaves the seconds, compared with the interval in milliseconds
    // divided by 1000.
    EXPECT_DOUBLE_EQ(rateBox.itemText(i).chopped(1).toDouble(), RateInterval[i] / 1000.0);
  }
}
