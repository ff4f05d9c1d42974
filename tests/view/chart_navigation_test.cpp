/*
 * Drives the chart in a real main window with wheel, key and mouse events, then compares the view
 * state, the scroll bar and the cursor read-out. A test first loads a reviewed or live record, and
 * the expected positions follow from the 20 pixel left margin and, when not zoomed, two pixels per
 * sample. Menu commands that ask for input take their answers from the scripted operator, so these
 * must be queued before the command is triggered.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include "chart_window_fixture.h"
#include "files/csv/csv_writer.h"
#include "view/time_grid.h"

namespace {

// 72000 samples make an hour: 3600 s at 20 samples a second. The whole record has 576000.
constexpr int EightHours = 8 * 72000;  // samples of 50 ms

class ChartNavigation : public ChartWindow {
 protected:
  // Sends a wheel turn at x in the chart's own coordinates; an angle of 120 is one notch.
  // sendEvent returns after the event has been handled, so a test can check the result at once.
  void wheel(int x, int angle, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    const QPointF at(x, 100);
    QWheelEvent event(at, box->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &event);
  }
  // Keys go to the window and not to the chart box, and shortcuts need that window active, so it
  // is activated before each press.
  void key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    activateWindow();
    QTest::keyClick(window.get(), static_cast<Qt::Key>(key), modifiers);
  }
  DetailScale scale() { return window->chart->interaction().scale(); }
  // A hidden label reads as an empty string, whatever text it still holds.
  QString readout() {
    paint();
    const auto &label = widget<QLabel>(*window, "cursorReadout");
    return label.isVisible() ? label.text() : QString();
  }
};

}  // namespace

TEST_F(ChartNavigation, CtrlWheelZoomsInStepsKeepingTheSampleUnderTheMouse) {
  review(1, EightHours);
  const int plot = view().plotPoints;
  ASSERT_EQ(view().chartPoints, plot);
  bar->setValue(300000);
  // The place of the 150th sample from the chart's left edge, well off the centre, so a zoom about
  // the centre would fail the checks.
  const int x = 20 + 2 * 150;
  const int under = scale().sampleAt(x);

  wheel(x, -120);  // away from the user is in, towards out
  EXPECT_EQ(view().chartPoints, 600);
  EXPECT_NEAR(scale().sampleAt(x), under, 1);
  // Two notches in one event count as two steps. At 2400 samples a pixel covers more than two of
  // them, hence the wider tolerance.
  wheel(x, -240);
  EXPECT_EQ(view().chartPoints, 2400);
  EXPECT_NEAR(scale().sampleAt(x), under, 3);
  EXPECT_EQ(bar->pageStep(), 2400) << "a page is still one screen";
  EXPECT_EQ(bar->maximum(), EightHours - 2400);
  EXPECT_EQ(bar->value(), scale().first);

  // More notches than the way down needs, so the lower limit is reached: 100 samples × 50 ms = 5
  // s.
  for (int i = 0; i < 6; ++i) wheel(x, 120);
  EXPECT_EQ(view().chartPoints, 100) << "no closer than five seconds";
  EXPECT_NEAR(scale().sampleAt(x), under, 1);

  // Half notches add up: the first -60 changes nothing, and the second completes -120 and doubles
  // the 100 samples to 200.
  wheel(x, -60);  // half a notch from a touchpad waits for the other half
  EXPECT_EQ(view().chartPoints, 100);
  wheel(x, -60);
  EXPECT_EQ(view().chartPoints, 200);
}

TEST_F(ChartNavigation, CtrlKeysZoomAtTheCursorAndCtrl0ShowsTheWholeRecordInTheDetailChart) {
  review(2, EightHours);
  bar->setValue(100000);
  // Pixel 220 is sample 100 of the chart, and the chart starts at 100000, so the cursor lands on
  // 100100.
  click(20 + 2 * 100);
  const int cursor = view().cursorIndex;
  ASSERT_EQ(cursor, 100100);
  const int cursorX = scale().sampleX(cursor);

  key(Qt::Key_Minus);
  EXPECT_EQ(view().chartPoints, 600);
  EXPECT_NEAR(scale().sampleX(cursor), cursorX, 2) << "the cursor keeps its place";
  key(Qt::Key_Plus);
  key(Qt::Key_Plus);
  EXPECT_EQ(view().chartPoints, 200);
  EXPECT_EQ(view().cursorIndex, cursor);
  EXPECT_NEAR(scale().sampleX(cursor), cursorX, 4);

  key(Qt::Key_0);
  EXPECT_EQ(view().chartPoints, EightHours);
  EXPECT_FALSE(view().overviewMode) << "the detail chart, with its cursor";
  // With the whole record across there is nothing left to scroll.
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(view().cursorIndex, cursor);
  paint();
  key(Qt::Key_Plus);
  // One step in from the whole record shows half of it, 576000 / 2, and the bar returns with a
  // page of that size.
  EXPECT_EQ(view().chartPoints, 288000);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->pageStep(), 288000);
  EXPECT_EQ(bar->singleStep(), 288000 / 40);
}

TEST_F(ChartNavigation, TheWheelAloneScrollsATenthOfTheChartAndAZoomLeavesTheOverview) {
  review(1, 20000);
  bar->setValue(10000);
  wheel(300, 240, Qt::NoModifier);
  // Each notch moves a tenth of the chart, and a positive angle goes towards earlier samples. The
  // two notches back and the one forward below leave the bar one tenth before 10000.
  EXPECT_EQ(bar->value(), 10000 - 2 * (view().chartPoints / 10));
  wheel(300, -120, Qt::NoModifier);
  EXPECT_EQ(bar->value(), 10000 - view().chartPoints / 10);

  QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(300, 100));
  ASSERT_TRUE(view().overviewMode);
  // The plot is the box less 20 pixels on each side. A quarter across it stands for sample 5000 of
  // 20000, and the zoomed chart is expected to be centred there.
  const int x = 20 + (box->width() - 40) / 4;  // a quarter into the record
  wheel(x, 120);
  EXPECT_FALSE(view().overviewMode);
  EXPECT_NEAR(scale().first + scale().span / 2, 5000, 100);
}

TEST_F(ChartNavigation, ZoomingALiveChartKeepsFollowingTheNewestSamples) {
  live(1, 30000);
  key(Qt::Key_Minus);
  EXPECT_GT(view().chartPoints, view().plotPoints);
  EXPECT_FALSE(view().scrolledBack);
  EXPECT_FALSE(bar->isVisible());
  // The right edge stays on the newest sample, so zooming out moves only the first sample back.
  EXPECT_EQ(scale().first, 30000 - view().chartPoints);
  wheel(300, 120, Qt::NoModifier);
  EXPECT_TRUE(view().scrolledBack) << "the wheel looks back";
  EXPECT_TRUE(bar->isVisible());
}

TEST_F(ChartNavigation, GoToMarkAndGoToTimeShowThePlaceWithTheCursorOnIt) {
  review(1, EightHours);
  // The marks are added later one first, and the list is expected in time order. 12000 × 0.05 s is
  // 0:10:00 and 400000 × 0.05 s is 5:33:20; the mark without a description is listed as "Mark 1".
  store().addEvent(OperatorEvents, 400000);
  store().addEvent(OperatorEvents, 12000);
  store().describeMark(OperatorEvents, 400000, MarkDetails{QStringLiteral("Cuff off"), 0, 0});
  // Starts on another tab, as otherwise the check for tab 0 below would prove nothing.
  widget<QTabWidget>(*window, "tabs").setCurrentIndex(2);
  // Picks the second item, counted from 0. It has to be queued first, since an empty script
  // cancels the dialog.
  op.itemChoices = {1};
  widget<QAction>(*window, "goToMarkAction").trigger();
  ASSERT_EQ(op.itemLists.size(), 1);
  EXPECT_EQ(op.itemLists[0], (QStringList{"0:10:00.0   Mark 1", "5:33:20.0   Cuff off"}));
  EXPECT_EQ(widget<QTabWidget>(*window, "tabs").currentIndex(), 0) << "the chart comes on screen";
  EXPECT_EQ(view().cursorIndex, 400000);
  EXPECT_EQ(scale().first + scale().span / 2, 400000);
  EXPECT_EQ(bar->value(), scale().first);

  op.textAnswers = {QStringLiteral("1:00:00")};
  key(Qt::Key_G);
  EXPECT_EQ(op.textPrompts.size(), 1);
  // One hour is 3600 s × 20 samples. The chart is centred on it.
  EXPECT_EQ(view().cursorIndex, 72000);
  EXPECT_EQ(scale().first + scale().span / 2, 72000);
  EXPECT_TRUE(readout().startsWith("Cursor 1:00:00.0")) << qPrintable(readout());
}

TEST_F(ChartNavigation, TheReadOutGivesTheCursorsTimesAndTheChangesBetweenThem) {
  review(2, 4000);
  EXPECT_TRUE(readout().startsWith("Click the chart")) << qPrintable(readout());
  bar->setValue(1000);
  click(20 + 2 * 10);  // sample 1010: 50.5 s
  EXPECT_EQ(readout(), "Cursor 0:00:50.5   Shift+click a second place to measure between the cursors.");
  QTest::mouseClick(box, Qt::LeftButton, Qt::ShiftModifier, QPoint(20 + 2 * 210, 100));  // 1210: 60.5 s
  const Sample &a0 = store().samples(0)[1010], &b0 = store().samples(0)[1210];
  const Sample &a1 = store().samples(1)[1010], &b1 = store().samples(1)[1210];
  // Writes a real minus sign, not a hyphen, and a plus for zero and above, as the read-out does.
  const auto signedText = [](double v, int decimals) {
    return (v < 0 ? QStringLiteral("−") : QStringLiteral("+")) + QString::number(std::abs(v), 'f', decimals);
  };
  // The differences are second cursor less first, with StO2 turned from a fraction into percent.
  // arg() with several strings fills the places in one pass.
  EXPECT_EQ(readout(),
            QStringLiteral("Cursor 0:00:50.5   Second cursor 0:01:00.5   between them 0:00:10.0   "
                           "ΔStO2 (1) %1 (2) %2 %   ΔOXHb (1) %3 (2) %4 mM")
                .arg(signedText(100.0 * (b0.sto2 - a0.sto2), 1), signedText(100.0 * (b1.sto2 - a1.sto2), 1),
                     signedText(b0.oxhb - a0.oxhb, 3), signedText(b1.oxhb - a1.oxhb, 3)));

  widget<QComboBox>(*window, "quantityBox").setCurrentIndex(2);
  widget<QComboBox>(*window, "motionBox").setCurrentIndex(1);
  const QStringList lines = readout().split(u'\n');
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].contains("ΔTOHb (1) ")) << qPrintable(lines[0]);
  // The motion line gives the values at the first cursor, not a difference between the two.
  EXPECT_EQ(lines[1], QStringLiteral("Accelerometer (1)  X %1  Y %2  Z %3 G")
                          .arg(signedText(a0.acc[0], 2), signedText(a0.acc[1], 2), signedText(a0.acc[2], 2)));

  program->activity().start(Activity::RealTime);
  EXPECT_EQ(readout(), QString()) << "nothing while measuring";
}

TEST_F(ChartNavigation, TheScrollBarsThumbStandsOutOfItsTroughInAnHoursLongRecord) {
  review(1, EightHours);
  // Half the maximum puts the thumb in the middle of the bar, so the pixel at a quarter of the
  // width belongs to the trough. The thumb must be darker by more than 30 grey levels.
  bar->setValue(bar->maximum() / 2);
  const QImage image = bar->grab().toImage();
  const int y = image.height() / 2;
  EXPECT_LT(qGray(image.pixel(image.width() / 2, y)) + 30, qGray(image.pixel(image.width() / 4, y)));
}

TEST_F(ChartNavigation, AnotherRecordIsDrawnWithoutTheZoomOfTheLastOne) {
  review(1, 20000);
  key(Qt::Key_Minus);
  ASSERT_NE(view().chartPoints, view().plotPoints);
  const QString path = workDir.filePath(QStringLiteral("other.csv"));
  // The file holds the same record that is on screen, so the change in zoom can only come from
  // opening it.
  ASSERT_TRUE(csv::writeMeasurementCsvFile(path, store(), program->settings()).ok());
  // Both answers are needed: with an empty script the operator says No and cancels the file
  // dialog.
  op.yesNoAnswers = {true};
  op.openFileNames = {path};
  window->open();
  QCoreApplication::processEvents();
  // 0 stands for no chosen zoom, and the chart then shows as many samples as the plot has points.
  EXPECT_EQ(view().zoomPoints, 0);
  EXPECT_EQ(view().chartPoints, view().plotPoints);
  EXPECT_EQ(bar->pageStep(), view().plotPoints);
}
