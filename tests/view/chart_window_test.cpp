/*
 * Sends mouse, key and scroll bar input to the chart of a real main window and checks the view
 * state, the bar and the read-outs that follow. A test starts with review(), for a stopped record
 * scrolled to its end, or live(), for a measurement that follows its newest sample. Positions rest
 * on one rule: the plot starts at x 20 and a sample takes two pixels, so with the scroll bar shown
 * a click at x means bar value + (x - 20) / 2. Values written straight into the store reach the
 * labels through a repaint request or styleReadouts().
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include "app/main_window.h"
#include "chart_fixtures.h"
#include "chart_window_fixture.h"
#include "support/main_window_fixture.h"
#include "support/named_widget.h"
#include "support/recording_access.h"
#include "support/scripted_operator.h"
#include "support/working_folder.h"
#include "view/chart_canvas.h"
#include "view/chart_colors.h"
#include "view/chart_controller.h"
#include "view/chart_layout.h"

TEST_F(ChartWindow, ClickSetsTheCursorByThePressPosition) {
  review(1, 2000);
  ASSERT_TRUE(bar->isVisible());
  const int first = bar->value();
  // The bar's value is the first visible sample, so at the end of the record it is the length less
  // the samples across.
  EXPECT_EQ(first, 2000 - view().chartPoints);
  click(20);
  EXPECT_EQ(view().cursorIndex, first);
  // (21 - 20) / 2 is 0, so both pixels of a sample pick that sample, and 22 is the first pixel of
  // the next.
  click(21);
  EXPECT_EQ(view().cursorIndex, first);
  click(22);
  EXPECT_EQ(view().cursorIndex, first + 1);
  QTest::mouseClick(box, Qt::RightButton, {}, QPoint(100, 100));
  EXPECT_EQ(view().cursorIndex, -1);
  // One pixel left of the plot. The cursor is already gone after the right click, and this click
  // must not bring one back.
  click(19);
  EXPECT_EQ(view().cursorIndex, -1);
}

TEST_F(ChartWindow, ClickRightOfTheDataRemovesTheCursor) {
  review(1, 100);
  EXPECT_FALSE(bar->isVisible());
  click(60);
  // The record fits, so the plot starts at sample 0 and the cursor is (60 - 20) / 2.
  EXPECT_EQ(view().cursorIndex, 20);
  // Sample 150 would be inside the plot but is beyond the 100 recorded ones.
  click(20 + 2 * 150);
  EXPECT_EQ(view().cursorIndex, -1);
}

TEST_F(ChartWindow, FivePixelsOfMovementStillClickSixDoNot) {
  review(1, 2000);
  const int first = bar->value();
  press(100);
  moveTo(105);
  release(105);
  // The press at 100 counts, (100 - 20) / 2 = 40; the release at 105 would have given 42.
  EXPECT_EQ(view().cursorIndex, first + 40);
  EXPECT_EQ(bar->value(), first);

  press(200);
  moveTo(194);
  release(194);
  EXPECT_EQ(view().cursorIndex, first + 40) << "a drag is no click";
  // Dragging left asks for later samples, and the bar is already at its maximum. As nothing
  // scrolls, the cursor of the first click remains.
  EXPECT_EQ(bar->value(), first) << "a drag to the left is held at the end";

  bar->setValue(1000);
  press(200);
  moveTo(206);
  release(206);
  // Six pixels to the right are three samples back, 1000 - 3.
  EXPECT_EQ(bar->value(), 997);
  EXPECT_EQ(view().cursorIndex, -1) << "scrolling removes the cursor";
}

TEST_F(ChartWindow, DragThatStartsVerticalNeverScrolls) {
  review(1, 2000);
  bar->setValue(1000);
  press(300);
  // Two pixels across and ten down settle the drag as vertical. The 200 pixels sideways that
  // follow do not change that until the button is released.
  moveTo(302, 110);
  moveTo(400, 110);
  moveTo(500, 112);
  release(500, 112);
  EXPECT_EQ(bar->value(), 1000);
}

TEST_F(ChartWindow, DragRightLeavesFollowModeAndDragPastTheEndResumesIt) {
  live(2, 3000);
  ASSERT_FALSE(bar->isVisible());
  press(300);
  // Following already shows the newest samples, so there is nothing later to drag to.
  moveTo(280);  // to the left: nothing in follow mode
  EXPECT_FALSE(view().scrolledBack);
  release(280);

  press(300);
  moveTo(320);
  EXPECT_TRUE(view().scrolledBack);
  EXPECT_TRUE(bar->isVisible());
  const int maximum = 3000 - view().chartPoints;
  EXPECT_EQ(bar->maximum(), maximum);
  // 20 pixels are ten samples back from the end, and the drag that left follow mode already
  // scrolls by that much.
  EXPECT_EQ(bar->value(), maximum - 10);
  EXPECT_EQ(bar->singleStep(), 50);

  moveTo(400);
  // Drags are measured from the press at 300: 100 pixels are 50 samples, the first ten included.
  EXPECT_EQ(bar->value(), maximum - 10 - 40);
  // 50 pixels left of the press would lie past the end of the record. That resumes following and
  // hides the bar while the button is still down.
  moveTo(250);
  EXPECT_FALSE(view().scrolledBack);
  EXPECT_FALSE(bar->isVisible());
  release(250);
  paint();
  EXPECT_EQ(view().cursorIndex, -1);
}

TEST_F(ChartWindow, ScrollBarAtItsEndResumesFollowing) {
  live(1, 3000);
  // Scrolls 20 samples back, which gives the bar an end to return to.
  press(300);
  moveTo(340);
  release(340);
  ASSERT_TRUE(view().scrolledBack);
  bar->setValue(bar->maximum());
  EXPECT_FALSE(view().scrolledBack);
  EXPECT_FALSE(bar->isVisible());
}

TEST_F(ChartWindow, ShortLiveRecordDoesNotLeaveFollowMode) {
  live(1, 100);
  // The 100 samples fit on the plot, so there is no earlier part to show and the drag has no
  // effect.
  press(300);
  moveTo(340);
  release(340);
  EXPECT_FALSE(view().scrolledBack);
  EXPECT_FALSE(bar->isVisible());
}

TEST_F(ChartWindow, DoubleClickTogglesTheOverviewAndBringsTheScrollPositionBack) {
  review(1, 5000);
  bar->setValue(1234);
  // Sets a cursor, so that its absence after the double-click shows that the overview removed it.
  click(100);
  ASSERT_NE(view().cursorIndex, -1);
  QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_TRUE(view().overviewMode);
  EXPECT_EQ(view().overviewLength, 5000);
  EXPECT_EQ(view().cursorIndex, -1);
  EXPECT_FALSE(bar->isVisible());
  // The overview fits 5000 samples on the plot but must leave this count alone, because it stays
  // the detail chart's number of samples across.
  const int points = view().chartPoints;
  paint();
  EXPECT_EQ(view().chartPoints, points);

  QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_FALSE(view().overviewMode);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->value(), 1234);
}

TEST_F(ChartWindow, DoubleClickOnARecordThatFitsDoesNothing) {
  review(1, 100);
  QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_FALSE(view().overviewMode);
}

TEST_F(ChartWindow, LeavingTheOverviewInFollowModeKeepsTheBarHidden) {
  // The bar is hidden while following, so there is no scroll position to bring back when the
  // overview ends.
  live(1, 3000);
  QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_TRUE(view().overviewMode);
  QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_FALSE(view().overviewMode);
  EXPECT_FALSE(bar->isVisible());
}

TEST_F(ChartWindow, ArrowStepGrowsWithTheRange) {
  struct Case {
    int maximum, step;
  };
  for (const Case c : {Case{15, 1}, Case{150, 10}, Case{250, 50}}) {
    // Brings chartPoints up to date before the record's length is derived from it, so that the
    // bar's maximum comes out as the case says.
    paint();
    fillWaves(store(), 1, view().chartPoints + c.maximum);
    ASSERT_TRUE(window->chart->setUpScrollBar());
    EXPECT_EQ(bar->maximum(), c.maximum);
    EXPECT_EQ(bar->value(), c.maximum);
    bar->setValue(0);
    // The same action as a click on the bar's arrow: 1 for a range of 15, 10 for 150 and 50 for
    // 250.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar->value(), c.step) << "maximum " << c.maximum;
  }
}

TEST_F(ChartWindow, ChannelButtonAlternatesAndRecoloursThePanels) {
  review(2, 500);
  // A disabled button ignores mouse clicks, so it is enabled here by hand.
  widget<QPushButton>(*window, "channelButton").setEnabled(true);
  QTest::mouseClick(&widget<QPushButton>(*window, "channelButton"), Qt::LeftButton);
  EXPECT_EQ(widget<QPushButton>(*window, "channelButton").text(), "CH2");
  EXPECT_EQ(view().selectedChannel, 1);
  // The highlighted channel has the bright colour and the other the dim one, the same pair as the
  // traces on the chart.
  EXPECT_EQ(widget<QLabel>(*window, "stO2Readout2").palette().color(QPalette::WindowText),
            QColor(ChartColor::Fuchsia));
  EXPECT_EQ(widget<QLabel>(*window, "stO2Readout1").palette().color(QPalette::WindowText),
            QColor(ChartColor::Purple));
  QTest::mouseClick(&widget<QPushButton>(*window, "channelButton"), Qt::LeftButton);
  EXPECT_EQ(widget<QPushButton>(*window, "channelButton").text(), "CH1");
  EXPECT_EQ(view().selectedChannel, 0);
}

TEST_F(ChartWindow, DataSelectorRetitlesAndRecoloursTheHaemoglobinPanels) {
  store().channelCount = 2;
  widget<QComboBox>(*window, "quantityBox").setCurrentIndex(1);
  EXPECT_EQ(widget<QLabel>(*window, "hbCaption").text(), "DXHb[mM]");
  EXPECT_EQ(widget<QLabel>(*window, "hbCaption").palette().color(QPalette::WindowText),
            QColor(ChartColor::Blue));
  EXPECT_EQ(widget<QLabel>(*window, "hbReadout2").palette().color(QPalette::WindowText),
            QColor(ChartColor::Navy));
  // isHidden() tells whether the label itself was hidden, whatever the state of its parents, where
  // isVisible() would also depend on them.
  EXPECT_FALSE(widget<QLabel>(*window, "hbReadout2").isHidden());
  store().channelCount = 1;
  // Writing to the store does not restyle the labels by itself. One channel hides the second
  // column, and check mode hides the first one and the caption as well.
  window->chart->styleReadouts();
  EXPECT_TRUE(widget<QLabel>(*window, "stO2Readout2").isHidden());
  EXPECT_TRUE(widget<QLabel>(*window, "hbReadout2").isHidden());
  store().checkMode = true;
  window->chart->styleReadouts();
  EXPECT_TRUE(widget<QLabel>(*window, "stO2Readout1").isHidden());
  EXPECT_TRUE(widget<QLabel>(*window, "hbCaption").isHidden());
}

TEST_F(ChartWindow, LivePanelsShowTheNewestSampleMessagesAndBattery) {
  live(2, 500);
  // The panels read the newest values from `current`, not from the recorded samples. A sample with
  // an error status shows dashes in place of its numbers.
  store().current[0].sto2 = 0.734f;
  store().current[0].oxhb = 0.0512f;
  store().current[1].status = StatusError | StatusNG1;
  store().current[1].vbat = 2.55f;
  paint();
  EXPECT_EQ(widget<QLabel>(*window, "stO2Readout1").text(), "73");
  EXPECT_EQ(widget<QLabel>(*window, "hbReadout1").text(), ".05");
  EXPECT_EQ(widget<QLabel>(*window, "stO2Readout2").text(), "--");
  EXPECT_EQ(widget<QLabel>(*window, "hbReadout2").text(), ".--");
  EXPECT_TRUE(widget<QLabel>(*window, "messageBar").isVisible());
  EXPECT_EQ(widget<QLabel>(*window, "messageBar").text(), "(2)Measurement error NG1.");
  // A single message gets the height of two bars; when a second one appears, both have the same
  // height.
  EXPECT_EQ(widget<QLabel>(*window, "messageBar").height(),
            2 * widget<QLabel>(*window, "secondMessageBar").height());
  EXPECT_FALSE(widget<QLabel>(*window, "secondMessageBar").isVisible());
  EXPECT_TRUE(widget<QLabel>(*window, "batteryReadout1").isVisible());
  // As a float, 2.55 is slightly below 2.55, so one decimal gives 2.5.
  EXPECT_EQ(widget<QLabel>(*window, "batteryReadout2").text(), "2.5[V]");
  EXPECT_TRUE(widget<QLabel>(*window, "batteryReadout2").styleSheet().contains("rgb(255,255,0)"));

  // The message of channel 1 takes the first bar and moves that of channel 2 to the second, so the
  // order follows the channels and not the time of the events.
  store().packetLost[0] = true;
  paint();
  EXPECT_EQ(widget<QLabel>(*window, "messageBar").text(), "(1)Lost receive packet.");
  EXPECT_EQ(widget<QLabel>(*window, "secondMessageBar").text(), "(2)Measurement error NG1.");
  EXPECT_EQ(widget<QLabel>(*window, "messageBar").height(),
            widget<QLabel>(*window, "secondMessageBar").height());
  EXPECT_TRUE(widget<QLabel>(*window, "secondMessageBar").isVisible());
  EXPECT_TRUE(widget<QLabel>(*window, "secondMessageBar").styleSheet().contains("rgb(255,255,0)"));

  // Without a measurement the values in `current` are no longer live, so the messages and battery
  // disappear and the read-outs return to dashes.
  program->activity().end();
  paint();
  EXPECT_FALSE(widget<QLabel>(*window, "messageBar").isVisible());
  EXPECT_FALSE(widget<QLabel>(*window, "batteryReadout1").isVisible());
  EXPECT_EQ(widget<QLabel>(*window, "stO2Readout1").text(), "--");
}

TEST_F(ChartWindow, MessageBarsAndUploadPanelStayCentred) {
  // Shown by hand, because no message or upload is active in this test.
  for (const char *overlay : {"messageBar", "secondMessageBar", "uploadPanel"})
    widget<QWidget>(*window, overlay).show();
  window->resize(1300, 800);
  QCoreApplication::processEvents();
  const int width = box->width(), height = box->height();
  EXPECT_EQ(widget<QLabel>(*window, "messageBar").x(),
            (width - widget<QLabel>(*window, "messageBar").width()) / 2);
  // The two bars are centred as a pair: the first begins one bar's height above the middle and the
  // second follows directly below it.
  EXPECT_EQ(widget<QLabel>(*window, "messageBar").y(),
            (height - 2 * widget<QLabel>(*window, "secondMessageBar").height()) / 2);
  EXPECT_EQ(widget<QLabel>(*window, "secondMessageBar").y(),
            widget<QLabel>(*window, "messageBar").y() + widget<QLabel>(*window, "secondMessageBar").height());
  EXPECT_EQ(widget<QWidget>(*window, "uploadPanel").x(),
            (width - widget<QWidget>(*window, "uploadPanel").width()) / 2);
}

TEST_F(ChartWindow, SelectorChangesRepaintWithTheNewScale) {
  // The record ends 90 samples after a plot's width, whatever the window's size: from there on the
  // waves leave the plot's top left corner to the frame at the new scale.
  review(1, chartPointsAcross(box->width()) + 90);
  widget<QComboBox>(*window, "scalingBox").setCurrentIndex(3);
  widget<QComboBox>(*window, "motionBox").setCurrentIndex(2);
  // grab() renders the widget at once, so the picture already has the new scale without waiting
  // for an event.
  const QImage shot = box->grab().toImage();
  const int points = view().chartPoints;
  EXPECT_EQ(points, (box->width() - 40) / 2);
  EXPECT_EQ(shot.pixel(20, 20), ChartColor::DarkGrey);
}

TEST_F(ChartWindow, ScrollBarSetByOtherCodeDrivesTheChart) {
  fillWaves(store(), 1, 2000);
  paint();
  // The values are the maximum, the position, the arrow step and the page.
  window->chart->showScrollBar({2000 - view().chartPoints, 0, 50, view().chartPoints});
  bar->setValue(700);
  paint();
  click(22);
  EXPECT_EQ(view().cursorIndex, 701);
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(bar->value(), 750);
  EXPECT_EQ(view().cursorIndex, -1);
  window->chart->hideScrollBar();
  // With the bar hidden the chart starts at sample 0 again, so x 22 is sample 1 and no longer 701.
  click(22);
  EXPECT_EQ(view().cursorIndex, 1);
}

TEST_F(ChartWindow, TwoMessagesShareTheBarAfterConnectingFilledIt) {
  widget<QLabel>(*window, "messageBar")
      .setFixedHeight(2 *
                      widget<QLabel>(*window, "secondMessageBar").height());  // "Connecting..." at the start
  live(2, 500);
  // Index 0 is shown as channel 1 and index 1 as channel 2. The two messages have to bring the bar
  // back from double height to that of one line.
  store().commLost[0] = true;
  RecordingAccess::setMemoryFull(store(), 1, true);
  paint();
  EXPECT_EQ(widget<QLabel>(*window, "messageBar").height(),
            widget<QLabel>(*window, "secondMessageBar").height());
  EXPECT_EQ(widget<QLabel>(*window, "secondMessageBar").text(), "(2)Unable to record anymore.");
}

TEST_F(ChartWindow, ResizingRedoesTheScrollBarKeepingItsEnd) {
  review(1, 2000);
  ASSERT_EQ(bar->value(), bar->maximum());
  const auto resizeTo = [&](int width) {
    window->resize(width, window->height());
    QCoreApplication::processEvents();
    // Computed from the new width and not read from the view, so the bar is checked against an
    // independent number.
    return chartPointsAcross(box->width());
  };
  int points = resizeTo(1400);
  EXPECT_EQ(bar->maximum(), 2000 - points);
  EXPECT_EQ(bar->value(), bar->maximum()) << "the end of the record stays at the right edge";
  // A position away from the end is kept through a resize; being at the end is what makes the bar
  // follow the new maximum.
  bar->setValue(100);
  points = resizeTo(1024);
  EXPECT_EQ(bar->maximum(), 2000 - points) << "the end can be reached";
  EXPECT_EQ(bar->value(), 100);
  EXPECT_EQ(bar->singleStep(), 50);
}

TEST_F(ChartWindow, ARecordThatFitsGetsTheBarWhenTheWindowShrinksAndLosesItWhenItGrows) {
  window->resize(1600, window->height());
  QCoreApplication::processEvents();
  // Ten samples short of filling the wide plot, so the record fits at 1600 and no longer does at
  // 1024.
  const int length = chartPointsAcross(box->width()) - 10;
  review(1, length);
  ASSERT_FALSE(bar->isVisible());
  window->resize(1024, window->height());
  QCoreApplication::processEvents();
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->maximum(), length - chartPointsAcross(box->width()));
  EXPECT_EQ(bar->value(), bar->maximum());
  window->resize(1600, window->height());
  QCoreApplication::processEvents();
  EXPECT_FALSE(bar->isVisible()) << "no blank space after the record's end";
}

TEST_F(ChartWindow, TroughClickMovesOneScreenArrowsKeepTheirStep) {
  review(1, 20000);
  bar->setValue(0);
  // With the slider at the far left, 40 pixels from the right end lies in the trough between the
  // slider and the arrow.
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 40, bar->height() / 2));
  EXPECT_EQ(bar->value(), view().chartPoints);
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(bar->value(), view().chartPoints + 50);
}

TEST_F(ChartWindow, LeavingTheOverviewByDoubleClickLeavesNoCursor) {
  review(1, 5000);
  QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(100, 100));
  ASSERT_TRUE(view().overviewMode);
  // A double-click also begins with a press and a release. That first click must not leave a
  // cursor or act once the overview has ended.
  QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(300, 100));
  EXPECT_FALSE(view().overviewMode);
  EXPECT_EQ(view().cursorIndex, -1);
  QTest::qWait(QApplication::doubleClickInterval() +
               100);  // the click of the double-click does nothing later
  EXPECT_FALSE(view().overviewMode);
  EXPECT_EQ(view().cursorIndex, -1);
}

TEST_F(ChartWindow, ClickOnTheOverviewShowsTheDetailAtThatTime) {
  review(1, 20000);  // 1000 s at 50 ms
  QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(100, 100));
  ASSERT_TRUE(view().overviewMode);
  // The plot is the width less 40 pixels, so its middle stands for sample 10000 of 20000.
  click(20 + (box->width() - 40) / 2);  // half way through the record
  EXPECT_TRUE(view().overviewMode) << "a double-click may still follow";
  // A single click on the overview waits until no second click can follow, so the change is
  // visible after the double-click interval.
  QTest::qWait(QApplication::doubleClickInterval() + 100);
  EXPECT_FALSE(view().overviewMode);
  ASSERT_TRUE(bar->isVisible());
  // The chosen time comes to the middle of the plot. The tolerance is needed because one pixel of
  // the overview covers many samples.
  EXPECT_NEAR(bar->value() + chartPointsAcross(box->width()) / 2, 10000, 40);
  EXPECT_EQ(view().cursorIndex, -1);
}

TEST_F(ChartWindow, ResizeSetsTheSamplesAcrossBeforeAnyPaint) {
  review(1, 5000);
  int paints = 0;
  // Counts the paints through the canvas's signal. No events are processed in the loop, so a paint
  // would mean that the resize forced one.
  QObject::connect(box, &ChartCanvas::paint, box, [&] { ++paints; });
  for (const int width : {1400, 1024}) {
    window->resize(width, window->height());  // the layout resizes the chart area at once
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(view().chartPoints, chartPointsAcross(box->width())) << "window width " << width;
    EXPECT_EQ(bar->maximum(), 5000 - view().chartPoints);
  }
}

TEST_F(ChartWindow, RepaintRequestRefreshesThePanelsBeforeAnyPaint) {
  // All panels once there are samples, only the read-outs before the first one, none during an
  // upload, which draws no chart.
  struct Case {
    const char *what;
    Activity activity;
    int samples;
    QString readout, message;
  };
  const QString untouched = QStringLiteral("untouched");
  for (const Case &c :
       {Case{"measuring", Activity::RealTime, 500, "73", "(2)Lost communication with device."},
        Case{"no sample yet", Activity::RealTime, 0, "--", untouched},
        Case{"upload", Activity::Upload, 500, untouched, untouched}}) {
    fillWaves(store(), 2, c.samples);
    store().current[0].sto2 = 0.734f;
    store().commLost[1] = true;
    program->activity().start(c.activity);
    // A marker text: a label that still has it afterwards was not written to at all.
    widget<QLabel>(*window, "stO2Readout1").setText(untouched);
    widget<QLabel>(*window, "messageBar").setText(untouched);
    int paints = 0;
    const QMetaObject::Connection counting =
        QObject::connect(box, &ChartCanvas::paint, box, [&] { ++paints; });
    // Updates the labels during the call, while the painting waits for the event loop; hence the
    // count of 0.
    window->chart->requestRepaint();
    EXPECT_EQ(paints, 0) << c.what;
    EXPECT_EQ(widget<QLabel>(*window, "stO2Readout1").text(), c.readout) << c.what;
    EXPECT_EQ(widget<QLabel>(*window, "messageBar").text(), c.message) << c.what;
    // The lambda refers to a counter local to this pass of the loop, so it must not stay connected
    // after the pass ends.
    QObject::disconnect(counting);
    program->activity().end();
  }
}

TEST_F(ChartWindow, ScrollBarFollowsTheViewAndTheOperatorsMovesComeBack) {
  review(1, 2000);
  const int points = view().chartPoints;
  click(60);
  const int cursor = view().cursorIndex;
  ASSERT_NE(cursor, -1);
  // Moves the bar from the program's side. The cursor has to survive this, while the same change
  // made through the bar itself removes it.
  window->chart->showScrollBar({2000 - points, 100, 50, points});
  EXPECT_EQ(bar->value(), 100);
  EXPECT_EQ(window->chart->scrollBar().position, 100);
  EXPECT_EQ(view().cursorIndex, cursor) << "a position the program sets is no move of the operator's";

  bar->setValue(700);  // as the operator drags the slider
  EXPECT_EQ(window->chart->scrollBar().position, 700);
  EXPECT_EQ(view().cursorIndex, -1);
  click(22);
  EXPECT_EQ(view().cursorIndex, 701);
}

// The cursor keys reach the chart while a selector has the focus, and the selector keeps its choice.
TEST_F(ChartWindow, CursorKeysMoveTheCursorAndTheViewFollowsIt) {
  review(1, 2000);
  activateWindow();
  auto &average = widget<QComboBox>(*window, "averageBox");
  // A selector with the focus would use these keys for its own list, so the key presses are sent
  // to it on purpose.
  average.setFocus();
  const int points = view().chartPoints, last = 2000 - points;
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int cursor, position;
  } steps[] = {{Qt::Key_Left, {}, last - 1, last - 1},
               {Qt::Key_Home, {}, 0, 0},
               {Qt::Key_Left, {}, 0, 0},
               {Qt::Key_Right, {}, 1, 0},
               {Qt::Key_Right, Qt::ShiftModifier, 1 + points, 2},
               {Qt::Key_Left, Qt::ShiftModifier, 1, 1},
               {Qt::Key_End, {}, 1999, last},
               {Qt::Key_Right, {}, 1999, last},
               {Qt::Key_Left, {}, 1998, last}};
  for (const auto &s : steps) {
    QTest::keyClick(&average, s.key, s.modifiers);
    const std::string key = QKeySequence(QKeyCombination(s.modifiers, s.key)).toString().toStdString();
    EXPECT_EQ(view().cursorIndex, s.cursor) << key;
    EXPECT_EQ(bar->value(), s.position) << key;
  }
  EXPECT_EQ(average.currentIndex(), 0) << "Home and End are the chart's";
}

TEST_F(ChartWindow, CursorKeysLeaveTheOverviewAndDoNothingOnOtherTabsOrWhileMeasuring) {
  review(1, 5000);
  activateWindow();
  QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(100, 100));
  ASSERT_TRUE(view().overviewMode);
  // Home ends the overview and puts the cursor on sample 0, with the bar back at its start.
  QTest::keyClick(window.get(), Qt::Key_Home);
  EXPECT_FALSE(view().overviewMode);
  EXPECT_EQ(view().cursorIndex, 0);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->value(), 0);

  auto &tabs = widget<QTabWidget>(*window, "tabs");
  tabs.setCurrentWidget(&widget<QWidget>(*window, "monitoringTab"));
  QTest::keyClick(window.get(), Qt::Key_End);
  // End would have moved the cursor to 4999, so the unchanged 0 shows that the key did not reach
  // the chart.
  EXPECT_EQ(view().cursorIndex, 0) << "another tab keeps its keys";
  tabs.setCurrentIndex(0);

  live(1, 3000);
  // The cursor from the review would still be there; cleared, any cursor set by End during the
  // measurement shows.
  view().clearCursors();
  QTest::keyClick(window.get(), Qt::Key_End);
  EXPECT_EQ(view().cursorIndex, -1);
}
