#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include "data/acquisition.h"
#include "dialogs/tform3.h"
#include "dialogs/up_down.h"
#include "support/scripted_operator.h"
#include "ui/connection_actions.h"

namespace {

struct RecordingActions : ConnectionActions {
  QStringList calls;
  bool result = true;
  int failStatus = 0;
  ConnectionChoices request;  // the last one handed over
  bool Start(int mode, ConnectionChoices &handed) override {
    calls << QString("Start(%1)").arg(mode);
    request = handed;
    if (!result) handed.Status = failStatus;
    return result;
  }
  void SendSettings(int ch) override { calls << QString("SendSettings(%1)").arg(ch); }
  void Disconnect(int ch) override { calls << QString("Disconnect(%1)").arg(ch); }
};

class Dialog : public ::testing::Test {
 protected:
  void SetUp() override {
    form.setActions(&actions);
    for (const char *serial : {"100000-001", "200000-002", "300000-003"})
      form.ListBox1->addItem(QString("   ") + serial);
  }
  void click(int row) {
    form.ListBox1->setCurrentRow(row);
    form.ListBox1Click();
  }
  QString item(int row) const { return form.ListBox1->item(row)->text(); }

  ScriptedOperator op;
  TForm3 form{op};
  RecordingActions actions;
};

}  // namespace

TEST_F(Dialog, SelectsAtMostTwoSensorsAndRenumbersOnDeselect) {
  click(0);
  click(1);
  click(2);
  EXPECT_EQ(form.Choices.Count, 2);
  EXPECT_EQ(item(0), "(1)100000-001");
  EXPECT_EQ(item(1), "(2)200000-002");
  EXPECT_EQ(item(2), "   300000-003");
  EXPECT_EQ(form.Label7->text(), "2 selected.(max. 2)");
  EXPECT_FALSE(form.UploadButton->isEnabled());
  EXPECT_FALSE(form.Edit2->isHidden());

  click(0);
  EXPECT_EQ(form.Choices.Count, 1);
  EXPECT_EQ(form.Choices.SelItemText[0], "200000-002");
  EXPECT_EQ(item(0), "   100000-001");
  EXPECT_EQ(item(1), "(1)200000-002");
  EXPECT_TRUE(form.UploadButton->isEnabled());
  EXPECT_TRUE(form.Edit2->isHidden());
}

TEST_F(Dialog, ThicknessStaysBetweenOneAndElevenMillimetres) {
  form.UpDown1->moveTo(30);
  EXPECT_EQ(form.Edit1->text(), " 3.0mm");
  form.UpDown1->moveTo(110);
  form.UpDown1->stepUp();
  EXPECT_EQ(form.Choices.Thick[0], 110);
  EXPECT_EQ(form.Edit1->text(), "11.0mm");
  form.UpDown1->moveTo(10);
  form.UpDown1->stepDown();
  EXPECT_EQ(form.UpDown1->position(), 10);
  EXPECT_EQ(form.Edit1->text(), " 1.0mm");
}

TEST_F(Dialog, ThicknessBoxStepsByKeysAndWheel) {
  form.UpDown1->moveTo(30);
  QTest::keyClick(form.Edit1, Qt::Key_Up);
  EXPECT_EQ(form.Choices.Thick[0], 31);
  QTest::keyClick(form.Edit1, Qt::Key_Down);
  QTest::keyClick(form.Edit1, Qt::Key_Down);
  EXPECT_EQ(form.Choices.Thick[0], 29);
  QTest::keyClick(form.Edit1, Qt::Key_PageUp);
  EXPECT_EQ(form.Edit1->text(), " 3.9mm");
  form.UpDown1->moveTo(15);
  QTest::keyClick(form.Edit1, Qt::Key_PageDown);  // held at the bottom of the range
  EXPECT_EQ(form.Choices.Thick[0], 10);

  const auto wheel = [](QWidget *target, int angle) {
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
  };
  wheel(form.Edit1, 2 * 120);
  EXPECT_EQ(form.Choices.Thick[0], 12);
  wheel(form.UpDown1, -120);
  EXPECT_EQ(form.Choices.Thick[0], 11);
  wheel(form.Edit1, 60);  // half a notch of a fine wheel waits for the other half
  EXPECT_EQ(form.Choices.Thick[0], 11);
  wheel(form.Edit1, 60);
  EXPECT_EQ(form.Choices.Thick[0], 12);
}

TEST(UpDown, HeldArrowCrossesTheRangeInAFewSeconds) {
  int ms = 300;  // the delay before the first repeat
  for (int repeat = 0; repeat < ThickMax - ThickMin; ++repeat) ms += UpDown::repeatIntervalMs(repeat);
  EXPECT_LT(ms, 4000);
  EXPECT_EQ(UpDown::repeatIntervalMs(0), 100) << "a short hold still steps one value at a time";
  EXPECT_GT(UpDown::repeatIntervalMs(0), UpDown::repeatIntervalMs(20));
}

TEST_F(Dialog, SetWithTwoSensorsSendsToBothAndStaysOpen) {
  click(0);
  click(2);
  form.SetButton->click();
  EXPECT_EQ(actions.calls, QStringList({"Start(2)", "SendSettings(0)", "SendSettings(1)", "Disconnect(0)",
                                        "Disconnect(1)"}));
  EXPECT_EQ(actions.request.Count, 2);
  EXPECT_EQ(actions.request.SelItemText[1], "300000-003") << "the request carries the operator's choices";
  EXPECT_EQ(op.notices, QStringList{"Set up 100000-001 and 300000-003."});
}

TEST_F(Dialog, SetWithOneSensorNamesIt) {
  click(1);
  form.SetButton->click();
  EXPECT_EQ(actions.calls, QStringList({"Start(2)", "SendSettings(0)", "Disconnect(0)"}));
  EXPECT_EQ(op.notices, QStringList{"Set up 200000-002."});
}

TEST_F(Dialog, FailedStartNamesTheSensorAndTheCode) {
  click(0);
  click(1);
  actions.result = false;
  actions.failStatus = 19;
  form.OkButton->click();
  EXPECT_EQ(op.notices, QStringList{"Unable to connect 200000-002. code=3"});
  EXPECT_EQ(form.result(), 0);
}

TEST_F(Dialog, AutoOffTimeFollowsTheList) {
  click(0);
  for (auto [index, minutes] : {std::pair{0, 0}, {1, 10}, {2, 30}, {3, 60}}) {
    form.ComboBox4->setCurrentIndex(index);
    form.OkButton->click();
    EXPECT_EQ(form.Choices.AutoOffTime, minutes);
  }
}
