/*
 * Drives TForm3 through its widgets and checks its Choices, the calls it makes and the notices it
 * gives. Here a thickness is shown by a line edit and moved by a separate UpDown, whose position
 * counts tenths of a millimetre; keys and wheel turns on the edit must reach that same position.
 * Sensor clicks fill Choices, and the buttons pass it to start() of the recording actions, which
 * answer with the result a test has set.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include "data/acquisition.h"
#include "dialogs/tform3.h"
#include "dialogs/up_down.h"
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
    // Taken before status changes, so tests see the choices as the form sent them.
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
    form.setActions(&actions);
    form.offerSensors({"   100000-001", "   200000-002", "   300000-003"});
  }
  void click(int row) { clickSensorRow(form, row); }
  QString item(int row) const { return sensorListTexts(form).value(row); }

  // op has to come before form, which receives it on construction, and form before the widget
  // references, which are looked up in it.
  ScriptedOperator op;
  TForm3 form{op};
  RecordingActions actions;
  QLabel &Label7 = widget<QLabel>(form, "Label7");
  QLineEdit &Edit1 = widget<QLineEdit>(form, "Edit1");
  QLineEdit &Edit2 = widget<QLineEdit>(form, "Edit2");
  UpDown &UpDown1 = widget<UpDown>(form, "UpDown1");
  QComboBox &ComboBox4 = widget<QComboBox>(form, "ComboBox4");
  QPushButton &SetButton = widget<QPushButton>(form, "SetButton");
  QPushButton &UploadButton = widget<QPushButton>(form, "UploadButton");
  QPushButton &OkButton = widget<QPushButton>(form, "OkButton");
};

}  // namespace

TEST_F(Dialog, SelectsAtMostTwoSensorsAndRenumbersOnDeselect) {
  click(0);
  click(1);
  click(2);
  EXPECT_EQ(form.Choices.count, 2);
  EXPECT_EQ(item(0), "(1)100000-001");
  EXPECT_EQ(item(1), "(2)200000-002");
  EXPECT_EQ(item(2), "   300000-003");
  EXPECT_EQ(Label7.text(), "2 selected.(max. 2)");
  EXPECT_FALSE(UploadButton.isEnabled());
  // The second edit belongs to the second sensor and shows only while two are selected.
  EXPECT_FALSE(Edit2.isHidden());

  click(0);
  EXPECT_EQ(form.Choices.count, 1);
  // Removing the first sensor closes the gap, so what was channel 1 becomes channel 0.
  EXPECT_EQ(form.Choices.serials[0], "200000-002");
  EXPECT_EQ(item(0), "   100000-001");
  EXPECT_EQ(item(1), "(1)200000-002");
  EXPECT_TRUE(UploadButton.isEnabled());
  EXPECT_TRUE(Edit2.isHidden());
}

TEST_F(Dialog, ThicknessStaysBetweenOneAndElevenMillimetres) {
  UpDown1.moveTo(30);
  // The number is padded to the width of "11.0", hence the leading space below 10 mm.
  EXPECT_EQ(Edit1.text(), " 3.0mm");
  UpDown1.moveTo(110);
  UpDown1.stepUp();
  EXPECT_EQ(form.Choices.thickness[0], 110);
  EXPECT_EQ(Edit1.text(), "11.0mm");
  UpDown1.moveTo(10);
  UpDown1.stepDown();
  // Stepping down at the lower end leaves the position itself at 10, not just the text.
  EXPECT_EQ(UpDown1.position(), 10);
  EXPECT_EQ(Edit1.text(), " 1.0mm");
}

TEST_F(Dialog, ThicknessBoxStepsByKeysAndWheel) {
  UpDown1.moveTo(30);
  QTest::keyClick(&Edit1, Qt::Key_Up);
  EXPECT_EQ(form.Choices.thickness[0], 31);
  QTest::keyClick(&Edit1, Qt::Key_Down);
  QTest::keyClick(&Edit1, Qt::Key_Down);
  EXPECT_EQ(form.Choices.thickness[0], 29);
  QTest::keyClick(&Edit1, Qt::Key_PageUp);
  EXPECT_EQ(Edit1.text(), " 3.9mm");
  // From 15 a page down would reach 5, so the position stops at 10.
  UpDown1.moveTo(15);
  QTest::keyClick(&Edit1, Qt::Key_PageDown);  // held at the bottom of the range
  EXPECT_EQ(form.Choices.thickness[0], 10);

  const auto wheel = [](QWidget *target, int angle) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
  };
  // Starts from the 10 reached above; two notches of 120 add two tenths.
  wheel(&Edit1, 2 * 120);
  EXPECT_EQ(form.Choices.thickness[0], 12);
  // The wheel works over the arrows as well as over the edit, and both change the same value.
  wheel(&UpDown1, -120);
  EXPECT_EQ(form.Choices.thickness[0], 11);
  wheel(&Edit1, 60);  // half a notch of a fine wheel waits for the other half
  EXPECT_EQ(form.Choices.thickness[0], 11);
  wheel(&Edit1, 60);
  EXPECT_EQ(form.Choices.thickness[0], 12);
}

TEST(UpDown, HeldArrowCrossesTheRangeInAFewSeconds) {
  int ms = 300;  // the delay before the first repeat
  // Adds up the waits for one held press over the whole range. From 10 to 110 is 100 steps, which
  // at a steady 100 ms would take about 10 seconds, so the interval has to shrink as the repeats
  // go on.
  for (int repeat = 0; repeat < ThickMax - ThickMin; ++repeat) ms += UpDown::repeatIntervalMs(repeat);
  EXPECT_LT(ms, 4000);
  EXPECT_EQ(UpDown::repeatIntervalMs(0), 100) << "a short hold still steps one value at a time";
  EXPECT_GT(UpDown::repeatIntervalMs(0), UpDown::repeatIntervalMs(20));
}

TEST_F(Dialog, SetWithTwoSensorsSendsToBothAndStaysOpen) {
  click(0);
  click(2);
  SetButton.click();
  // Rows 0 and 2 become channels 0 and 1, and no channel is disconnected until both have their
  // settings.
  EXPECT_EQ(actions.calls, QStringList({"Start(2)", "SendSettings(0)", "SendSettings(1)", "Disconnect(0)",
                                        "Disconnect(1)"}));
  EXPECT_EQ(actions.request.count, 2);
  EXPECT_EQ(actions.request.serials[1], "300000-003") << "the request carries the operator's choices";
  EXPECT_EQ(op.notices, QStringList{"Set up 100000-001 and 300000-003."});
}

TEST_F(Dialog, SetWithOneSensorNamesIt) {
  click(1);
  SetButton.click();
  // Row 1 is the only selection and therefore channel 0.
  EXPECT_EQ(actions.calls, QStringList({"Start(2)", "SendSettings(0)", "Disconnect(0)"}));
  EXPECT_EQ(op.notices, QStringList{"Set up 200000-002."});
}

TEST_F(Dialog, FailedStartNamesTheSensorAndTheCode) {
  click(0);
  click(1);
  actions.result = false;
  // The status 19, or 16 + 3, has to come out as code 3 for the second sensor.
  actions.failStatus = 19;
  OkButton.click();
  EXPECT_EQ(op.notices, QStringList{"Unable to connect 200000-002. code=3"});
  // A result of 0 shows that the failed start did not accept the form.
  EXPECT_EQ(form.result(), 0);
}

TEST_F(Dialog, AutoOffTimeFollowsTheList) {
  click(0);
  // The row of the list is mapped to minutes, so row 3 has to give 60 and not 3.
  for (auto [index, minutes] : {std::pair{0, 0}, {1, 10}, {2, 30}, {3, 60}}) {
    ComboBox4.setCurrentIndex(index);
    OkButton.click();
    EXPECT_EQ(form.Choices.autoOffMinutes, minutes);
  }
}
