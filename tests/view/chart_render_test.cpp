/*
 * Paints the chart into an off-screen image and compares single pixels with the expected colours,
 * so no window is needed. A test fills the recording, sets the view, selectors, scroll bar or
 * activity in the fixture and calls paint(), which also stores the layout. The probed positions
 * are computed from that layout, so paint() has to run before a test reads it. The tests at the
 * end skip the painting and check the mark helpers for label room, hit testing and span ends as
 * plain numbers.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "chart_fixtures.h"
#include "support/recording_access.h"
#include "view/chart_colors.h"
#include "view/chart_marks.h"
#include "view/chart_painter.h"
#include "view/time_grid.h"
#include "view/window_style.h"

namespace {

// The fixed sample numbers in the tests rest on this width: 840 pixels less 40 of margins leave
// 800, which is 400 samples at two pixels each.
constexpr QSize Area(840, 400);

// The test framework builds a new fixture for each test, so the recording, view and selectors
// start at their defaults and a test sets just what it needs to differ.
class ChartRender : public ::testing::Test {
 protected:
  // Reads the members at the time of the call, so a test may change them and paint again. The
  // layout is worked out with the same area, font height and selectors as the painted chart; with
  // other values the tests would probe the wrong pixels.
  QImage paint() {
    QImage image(Area, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(programFont());
    const ChartInputs in{store, acq, view, selectors, bar, activity};
    ChartPainter chart;
    chart.paint(painter, Area, in);
    layout = chartLayout(Area.width(), Area.height(), painter.fontMetrics().height(),
                         !store.checkMode && selectors.sensor != 0, chartScale(selectors.ave, selectors.amp));
    return image;
  }
  // Whether a pen of width 2 drawn at y left `colour` on row y or a row next to it.
  static bool traceAt(const QImage &image, int x, int y, QRgb colour) {
    // A line two pixels wide has no middle row, so it covers y and one neighbour. Looking one row
    // both ways accepts either side.
    for (int dy = -1; dy <= 1; ++dy)
      if (image.pixel(x, y + dy) == colour) return true;
    return false;
  }
  // Gives a channel `count` equal samples, which draw as level traces at a known height. The
  // channel count and the length only ever grow here, so filling channel 0 and then channel 1
  // keeps both.
  void fillConstant(int ch, int count, float sto2, float oxhb) {
    store.channelCount = std::max(store.channelCount, ch + 1);
    for (int i = 0; i < count; ++i) {
      // Clears the fields the test does not set, so that the two quantities below are the only
      // ones with a chosen value.
      RecordingAccess::record(store, ch, i) = Sample{};
      RecordingAccess::record(store, ch, i).sto2 = sto2;
      RecordingAccess::record(store, ch, i).oxhb = oxhb;
    }
    RecordingAccess::setCount(store, ch, count);
    RecordingAccess::setLength(store, std::max(store.length(), count));
  }

  std::unique_ptr<Recording> storage = std::make_unique<Recording>();
  // Refers into `storage`, so it has to be declared after it: members are initialised in the order
  // of their declaration.
  Recording &store = *storage;
  AcquisitionSettings acq;
  Activity activity = Activity::Idle;
  ViewState view;
  ChartSelectors selectors;
  ScrollBarModel bar;
  // Holds nothing useful until paint() has run, and describes the latest paint after that.
  ChartLayout layout;
};

}  // namespace

TEST_F(ChartRender, FrameLinesOfTheDetailChartHaveASilverMiddle) {
  const QImage image = paint();
  // An x off the vertical grid lines, so that the colour found comes from the horizontal line
  // alone.
  const int x = layout.left + 101;
  EXPECT_EQ(image.pixel(x, layout.top), ChartColor::DarkGrey);
  EXPECT_EQ(image.pixel(x, layout.top + layout.plotHeight / 4), ChartColor::Silver);
  EXPECT_EQ(image.pixel(x, layout.top + layout.plotHeight / 2), ChartColor::Silver);
  EXPECT_EQ(image.pixel(x, layout.bottom), ChartColor::DarkGrey);
  EXPECT_EQ(image.pixel(layout.left, layout.top + 7), ChartColor::DarkGrey);
  EXPECT_EQ(image.pixel(layout.right, layout.top + 7), ChartColor::DarkGrey);
}

TEST_F(ChartRender, OverviewMiddleLineIsDarkGrey) {
  // Both traces stay above the quarter line and so cover neither probed line: 0.9 is over 0.75,
  // and 0.25 of the 0.3 mM scale is about 0.83.
  fillConstant(0, 2000, 0.9f, 0.25f);
  view.overviewMode = true;
  view.overviewLength = 2000;
  view.chartPoints = 400;
  const QImage image = paint();
  const int x = layout.left + 3;
  EXPECT_EQ(image.pixel(x, layout.top + layout.plotHeight / 2), ChartColor::DarkGrey);
  EXPECT_EQ(image.pixel(x, layout.top + layout.plotHeight / 4), ChartColor::Silver);
}

TEST_F(ChartRender, UploadLeavesTheAreaBlank) {
  fillConstant(0, 100, 0.5f, 0.1f);
  activity = Activity::Upload;
  const QImage image = paint();
  // Comparing the whole picture shows that not even the frame or a label is drawn.
  QImage white(Area, QImage::Format_RGB32);
  white.fill(Qt::white);
  EXPECT_EQ(image, white);
}

TEST_F(ChartRender, HighlightedChannelIsBrightAndTheOtherDim) {
  fillConstant(0, 300, 0.6f, 0.05f);
  fillConstant(1, 300, 0.3f, 0.15f);
  view.selectedChannel = 1;
  const QImage image = paint();
  // Sample 51 lies between two grid lines. The four levels differ in height, so no trace hides
  // another where it is probed.
  const int x = layout.left + 2 * 51;
  EXPECT_TRUE(traceAt(image, x, sto2Y(0.6, layout), ChartColor::Purple));
  EXPECT_TRUE(traceAt(image, x, sto2Y(0.3, layout), ChartColor::Fuchsia));
  // Written out instead of taken from the selectors, so the test also fixes the scale that the
  // default selectors give.
  const ChartScale s = chartScale(0, 2);
  EXPECT_TRUE(traceAt(image, x, hbY(0.05, s, layout), ChartColor::Maroon));
  EXPECT_TRUE(traceAt(image, x, hbY(0.15, s, layout), ChartColor::Red));
}

TEST_F(ChartRender, CheckModeLevelsLandOnTopMiddleAndBottomLines) {
  store.checkMode = true;
  store.channelCount = 1;
  for (int i = 0; i < 300; ++i) {
    RecordingAccess::record(store, 0, i) = Sample{};
    // Three stretches of 100 samples, one for each line. They are probed at samples 50, 150 and
    // 250, in the middle of a stretch and far from the steps between them.
    RecordingAccess::record(store, 0, i).chk1 = i < 100 ? 65000 : i < 200 ? 30000 : 0;
    RecordingAccess::record(store, 0, i).chk2 = 65000;
  }
  RecordingAccess::setCount(store, 0, 300);
  RecordingAccess::setLength(store, 300);
  selectors.sensor = 1;  // no sensor plot in check mode
  const QImage image = paint();
  EXPECT_FALSE(layout.sensorShown);
  EXPECT_TRUE(traceAt(image, layout.left + 2 * 150, layout.top + layout.plotHeight / 2, ChartColor::Red));
  EXPECT_TRUE(traceAt(image, layout.left + 2 * 250, layout.bottom, ChartColor::Red));
  // Level 2 is drawn over level 1 on the top line.
  EXPECT_TRUE(traceAt(image, layout.left + 2 * 50, layout.top, ChartColor::Blue));
}

TEST_F(ChartRender, FollowModeKeepsTheNewestSampleAtTheRightEdge) {
  fillConstant(0, 1000, 0.6f, 0.05f);
  // Only sample 999 is low. With 400 samples across, following puts samples 600 to 999 on the
  // plot, so the low one is the last, 399 samples or 798 pixels from the left.
  for (int i = 0; i < 1000; ++i) RecordingAccess::record(store, 0, i).sto2 = i < 999 ? 0.6f : 0.2f;
  activity = Activity::RealTime;
  const QImage image = paint();
  const int xNewest = layout.left + 2 * (layout.samplesAcross - 1);
  EXPECT_TRUE(traceAt(image, xNewest, sto2Y(0.2, layout), ChartColor::Fuchsia));
  // Four pixels back is sample 997, which comes before the slope from 998 down to 999 and is still
  // at the old level.
  EXPECT_TRUE(traceAt(image, xNewest - 4, sto2Y(0.6, layout), ChartColor::Fuchsia));
}

TEST_F(ChartRender, EventOnTheFirstSampleIsOnTheLeftBorderAndOneAPageLaterEndsTheList) {
  // These values keep both traces near the top, so the row ten pixels below the middle line shows
  // nothing but vertical lines.
  fillConstant(0, 2000, 0.9f, 0.29f);
  bar.visible = true;
  bar.position = 500;
  RecordingAccess::eventList(store, 0)[0] = 400;  // left of the window: skipped
  RecordingAccess::eventList(store, 0)[1] = 500;
  RecordingAccess::eventList(store, 0)[2] = 500 + 400;  // first + chartPoints: ends the list
  RecordingAccess::eventList(store, 0)[3] = 600;        // never reached
  const QImage image = paint();
  const int y = layout.top + layout.plotHeight / 2 + 10;
  // The mark of sample 500 is drawn over the frame's left border. Sample 900 would fall on the
  // right border, which keeps the frame's colour.
  EXPECT_EQ(image.pixel(layout.left, y), ChartColor::Teal);
  EXPECT_EQ(image.pixel(layout.right, y), ChartColor::DarkGrey);
  // Sample 600 belongs here, (600 - 500) * 2 = 200 pixels in, but its entry comes after the one
  // that ended the list.
  EXPECT_NE(image.pixel(layout.left + 200, y), ChartColor::Teal);
}

TEST_F(ChartRender, CursorOnTheSecondVisibleSampleIsDrawnAndOnTheFirstIsNot) {
  fillConstant(0, 1000, 0.9f, 0.29f);
  bar.visible = true;
  bar.position = 100;
  // One sample after the first visible one, so two pixels from the left border. Index 100 would
  // fall on the border itself, where the frame has to stay visible.
  view.cursorIndex = 101;
  QImage image = paint();
  const int y = layout.top + layout.plotHeight / 2 + 10;
  EXPECT_EQ(image.pixel(layout.left + 2, y), ChartColor::Lime);
  view.cursorIndex = 100;
  image = paint();
  EXPECT_EQ(image.pixel(layout.left, y), ChartColor::DarkGrey);
  activity = Activity::RealTime;  // no cursor during a measurement
  view.cursorIndex = 101;
  // Scrolled back, the live chart shows the samples from the bar's position, so sample 101 is in
  // view and the running measurement is what keeps the cursor away.
  view.scrolledBack = true;
  image = paint();
  EXPECT_NE(image.pixel(layout.left + 2, y), ChartColor::Lime);
}

TEST_F(ChartRender, GridLinesSitOnMultiplesOfTheStepRightOfTheFirstSample) {
  fillConstant(0, 1000, 0.9f, 0.29f);
  bar.visible = true;
  bar.position = 200;  // a multiple of the step: the first line is one step in
  const QImage image = paint();
  // This row lies between the traces near the top and the quarter line, so it is white except
  // where a vertical line crosses it.
  const int y = layout.top + layout.plotHeight / 8;
  EXPECT_EQ(image.pixel(layout.left, y), ChartColor::DarkGrey);
  // The step is 100 samples: lines at samples 300 and 400 are 200 and 400 pixels in. The probe at
  // 300 pixels is sample 350, half way between them.
  EXPECT_EQ(image.pixel(layout.left + 200, y), ChartColor::Silver);
  EXPECT_EQ(image.pixel(layout.left + 400, y), ChartColor::Silver);
  EXPECT_EQ(image.pixel(layout.left + 300, y), qRgb(255, 255, 255));
}

TEST_F(ChartRender, RecordLongerThanADayPaintsItsLabels) {
  acq.rateIndex = 5;  // 5 s per sample: 17280 samples are a day
  fillConstant(0, 20000, 0.5f, 0.1f);
  bar.visible = true;
  bar.position = 17200;
  const QImage image = paint();
  // Sample 17280 is (17280 - 17200) * 2 = 160 pixels in. A grid line there shows that the grid
  // passes the full day of 86400 s without a gap.
  EXPECT_EQ(image.pixel(layout.left + 2 * 80, layout.top + layout.plotHeight / 8), ChartColor::Silver);
  view.overviewMode = true;
  view.overviewLength = 20000;
  view.chartPoints = 400;
  const QImage overview = paint();
  // The middle of the plot is about sample 10000 of 20000. A trace found there means that painting
  // went on after the grid of a record of 100000 s.
  EXPECT_TRUE(traceAt(overview, layout.left + layout.plotWidth / 2, sto2Y(0.5, layout), ChartColor::Fuchsia))
      << "the overview's grid ends and its traces follow";
}

TEST_F(ChartRender, SensorPlotShowsTheHighlightedChannelsAxes) {
  fillConstant(0, 300, 0.5f, 0.1f);
  for (int i = 0; i < 300; ++i) RecordingAccess::record(store, 0, i).acc[0] = 1.0f;
  acq.accRange = 0;  // 2 G
  selectors.sensor = 1;
  const QImage image = paint();
  // Without the sensor plot the sensor coordinates below would mean nothing, so the test stops
  // here.
  ASSERT_TRUE(layout.sensorShown);
  // The 2 is the full range in G that accRange 0 selects, so 1.0 is half of it.
  EXPECT_TRUE(traceAt(image, layout.left + 2 * 51, sensorY(1.0, 2, layout), ChartColor::Red));
  EXPECT_EQ(image.pixel(layout.left + 2 * 51, layout.sensorTop), ChartColor::DarkGrey);
}

TEST_F(ChartRender, EventMarkLeavesTheTimeLabelsReadable) {
  fillConstant(0, 1000, 0.5f, 0.1f);
  RecordingAccess::eventList(store, 0)[0] = 200;  // on a grid line, whose label sits below the plot
  const QImage image = paint();
  // Text is smoothed: a teal glyph's pixels are teal blended with white, a label's are grey.
  const auto tealish = [](QRgb c) { return qGreen(c) == qBlue(c) && qRed(c) + 40 < qGreen(c); };
  // With no scroll bar and no measurement the plot starts at sample 0, so sample 200 is 400 pixels
  // in.
  const int x = layout.left + 2 * 200;
  int label = 0;
  for (int y = layout.bottom + 1; y < Area.height(); ++y)
    for (int dx = -30; dx <= 30; ++dx) {
      EXPECT_FALSE(tealish(image.pixel(x + dx, y))) << "at " << dx << "," << y;
      // Counts everything that is not white. Without this the check for teal would also pass if
      // the label were missing altogether.
      label += image.pixel(x + dx, y) != qRgb(255, 255, 255);
    }
  EXPECT_GT(label, 20) << "the elapsed time under the grid line";
  int mark = 0;
  for (int y = layout.bottom - 20; y < layout.bottom; ++y)
    for (int dx = 2; dx <= 12; ++dx) mark += tealish(image.pixel(x + dx, y));
  EXPECT_GT(mark, 5) << "the E is beside its line inside the plot";
}

TEST_F(ChartRender, TracesOffTheScaleStayInTheFrameWithAMarkerOnTheEdge) {
  fillConstant(0, 400, 0.5f, 0.1f);
  for (int i = 100; i < 200; ++i) RecordingAccess::record(store, 0, i).oxhb = 0.5f;  // above 0.3 mM at x1
  for (int i = 250; i < 300; ++i) RecordingAccess::record(store, 0, i).sto2 = -0.2f;
  const QImage image = paint();
  const auto at = [&](int sample, int y) { return image.pixel(layout.left + 2 * sample, y); };
  // The marker sits four pixels inside the frame, at the first sample of the excursion. Sample 150
  // is in the same excursion and gets none.
  EXPECT_EQ(at(100, layout.top + 4), ChartColor::Red) << "a marker where OXHb leaves the scale";
  EXPECT_NE(at(150, layout.top + 4), ChartColor::Red) << "one marker per excursion";
  EXPECT_EQ(at(250, layout.bottom - 4), ChartColor::Fuchsia);
  // Sample 270 is in the middle of the stretch below zero. An unclipped trace would run down into
  // the time labels here.
  for (int y = layout.bottom + 1; y < Area.height(); ++y)
    EXPECT_NE(at(270, y), ChartColor::Fuchsia) << "clipped at the bottom line, row " << y;
}

TEST_F(ChartRender, TheLiveChartLabelsItsTimeAxis) {
  fillConstant(0, 3000, 0.5f, 0.1f);
  activity = Activity::RealTime;
  QImage image = paint();
  const int first = 3000 - layout.samplesAcross, step = 100;
  // Finds the first grid line right of the plot's left edge. With 400 samples across, first is
  // 2600, the next multiple of 100 is 2700, and x is 200 pixels in.
  const int x = layout.left + 2 * ((first / step + 1) * step - first);
  ASSERT_EQ(image.pixel(x, layout.top + layout.plotHeight / 8), ChartColor::Silver) << "a grid line";
  int label = 0;
  for (int y = layout.bottom + 1; y < Area.height(); ++y)
    for (int dx = -30; dx <= 30; ++dx) label += image.pixel(x + dx, y) != qRgb(255, 255, 255);
  EXPECT_GT(label, 20) << "the elapsed time under the grid line while following the measurement";
}

TEST_F(ChartRender, ZoomedTheSamplesSpreadOrShareAPixelColumnWithTheirExtentDrawn) {
  fillConstant(0, 8000, 0.6f, 0.05f);
  RecordingAccess::record(store, 0, 5001).sto2 = 0.2f;  // one low sample among many in its column
  // Painted just to obtain the layout, since the zoom below needs the number of samples across.
  paint();
  const int across = layout.samplesAcross;
  view.setPlotPoints(across);
  view.zoomTo(8000);
  QImage image = paint();
  // 8000 samples on 800 pixels make ten to a column. The scale is built here with the same values
  // to find the column of sample 5001.
  const DetailScale whole = detailScale(0, 8000, across, layout.left);
  ASSERT_TRUE(whole.columns());
  EXPECT_TRUE(traceAt(image, whole.sampleX(5001), sto2Y(0.2, layout), ChartColor::Fuchsia))
      << "the column's extent reaches its lowest sample";
  // A quarter of the way in is sample 2000, whose column holds equal samples and stays at their
  // level.
  EXPECT_TRUE(traceAt(image, layout.left + layout.plotWidth / 4, sto2Y(0.6, layout), ChartColor::Fuchsia));

  view.zoomTo(100);  // eight pixels a sample on this plot
  bar.visible = true;
  bar.position = 5000;
  view.cursorIndex = 5010;
  image = paint();
  const int y = layout.top + layout.plotHeight / 2 + 10;
  // Sample 5010 is ten samples in. At 2 * 400 / 100 = 8 pixels a sample that is 80 pixels.
  EXPECT_EQ(image.pixel(layout.left + 10 * 2 * across / 100, y), ChartColor::Lime);
  // Sample 5001, hidden among others in its column before, now has eight pixels of its own.
  EXPECT_TRUE(traceAt(image, layout.left + 2 * across / 100, sto2Y(0.2, layout), ChartColor::Fuchsia));
}

// A named mark's label stands beside its "E" inside the plot, cut short before the next mark's
// line; a duration shades the rows it covers. Marks with their default labels and no duration look
// as marks always did, so a picture of a record nobody labelled stays the same.
TEST_F(ChartRender, NamedMarksShowTheirLabelAndTheirSpanUnnamedOnesOnlyTheirE) {
  fillConstant(0, 400, 0.5f, 0.1f);
  store.addEvent(OperatorEvents, 100);
  store.addEvent(OperatorEvents, 160);
  // Taken while the marks have no labels, as the picture to compare with once they have been given
  // default ones.
  const QImage plain = paint();
  store.nameUnnamedMarks();
  EXPECT_EQ(paint(), plain) << "default labels are not spelled out";

  ASSERT_TRUE(store.describeMark(OperatorEvents, 100, {QStringLiteral("a label far too long to fit"), 0, 0}));
  ASSERT_TRUE(store.describeMark(OperatorEvents, 160, {QStringLiteral("cuff"), 5, 0}));  // 100 rows at 50 ms
  const QImage image = paint();
  // Accepts equal green and blue with red more than 40 lower. White, grey and a faint tint fail
  // this, so the count covers lines and letters.
  const auto teal = [](QRgb c) { return qGreen(c) == qBlue(c) && qRed(c) + 40 < qGreen(c); };
  // Counts the pixels that are not white or a trace in the rows of the E, between two rows' x.
  const auto inked = [&](int fromRow, int toRow) {
    int n = 0;
    for (int y = layout.bottom - 14; y < layout.bottom; ++y)
      for (int x = layout.left + 2 * fromRow; x < layout.left + 2 * toRow; ++x) n += teal(image.pixel(x, y));
    return n;
  };
  // Starts four pixels after the first mark's line and stops two before the second's, so neither
  // line is counted.
  EXPECT_GT(inked(102, 159), 40) << "the first label";
  // The box is 14 rows high and two pixels wide. Exactly 14 means that one column is the line and
  // the other has no letter in it.
  EXPECT_EQ(inked(160, 161), 14) << "the second mark's line is not overwritten";
  EXPECT_GT(inked(162, 200), 20) << "the second label";
  // The span: the plot's white is tinted between row 160 and row 260, and nowhere after it.
  const int y = layout.top + 10;
  // Row 200 is inside the span of rows 160 to 260, and ten pixels below the top the traces are far
  // away.
  const QRgb tinted = image.pixel(layout.left + 2 * 200, y);
  EXPECT_TRUE(qRed(tinted) < qGreen(tinted) && qGreen(tinted) == qBlue(tinted)) << std::hex << tinted;
  // Ten rows after the span's end, and then ten rows before its start, the white has to be
  // untouched.
  EXPECT_EQ(image.pixel(layout.left + 2 * 270, y), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(layout.left + 2 * 150, y), qRgb(255, 255, 255));
  for (int row = 0; row < 400; row += 7)
    EXPECT_FALSE(teal(image.pixel(layout.left + 2 * row, layout.bottom + 3)))
        << "below the plot at row " << row;
}

// The room is the smaller of the distances to the next mark and to the edge: 150 - 100 - 2 = 48,
// and 800 - 700 - 1 = 99. With the next mark at 112 just 10 are left, no more than the last
// argument, and the result is 0.
TEST(ChartMarks, TheRoomOfALabelEndsBeforeTheNextMarkAndThePlotsEdge) {
  struct Case {
    int labelX, nextX, right, expected;
  };
  const Case cases[] = {
      {100, -1, 800, chart_marks::LabelWidthMax},   // the last mark, far from the edge
      {100, 150, 800, 48},                          // two pixels before the next line
      {100, 100, 800, chart_marks::LabelWidthMax},  // a mark at the same place does not count
      {700, -1, 800, 99},                           // the plot's edge
      {100, 112, 800, 0},                           // not even the ellipsis fits
  };
  for (const Case &c : cases)
    EXPECT_EQ(chart_marks::labelRoom(c.labelX, c.nextX, c.right, 10), c.expected)
        << c.labelX << " " << c.nextX;
}

TEST(ChartMarks, AMarkIsHitNearItsLineAndTheNearestWins) {
  std::vector<Mark> marks(2);
  marks[0].row = 100;
  marks[1].row = 103;
  RowAxis detail;
  // First row 50, 300 rows visible on 300 samples across and the plot's left at 20, so x is 20 + 2
  // * (row - 50).
  detail.detail = detailScale(50, 300, 300, 20);
  // Rows 100 and 103 are at x 120 and 126.
  const std::pair<int, int> cases[] = {{116, 0}, {115, -1}, {122, 0}, {124, 1}, {130, 1}, {131, -1}};
  for (const auto &[x, hit] : cases) EXPECT_EQ(chart_marks::markAt(marks, detail, x, 4), hit) << x;
  detail.detail.first = 101;  // the first mark is left of the plot, at x 18
  // x 16 is within reach of the mark at 18, but a mark outside the plot is not drawn and must not
  // be hit.
  EXPECT_EQ(chart_marks::markAt(marks, detail, 16, 4), -1);
  EXPECT_EQ(detail.rowAt(detail.x(180)), 180);
  // A row is two pixels wide, so its second pixel still belongs to it.
  EXPECT_EQ(detail.rowAt(detail.x(180) + 1), 180);
}

TEST(ChartMarks, ASpanEndsAtTheRowItsDurationReaches) {
  // 5 s at 0.05 s a row are 100 rows, so the span ends at 160 + 100. A part of a row is dropped,
  // as 1.01 rows give 161.
  EXPECT_EQ(chart_marks::spanEnd(160, 5, 0.05), 260);
  EXPECT_EQ(chart_marks::spanEnd(160, 0, 0.05), 160);
  EXPECT_EQ(chart_marks::spanEnd(160, 1.01, 1), 161);
  // 1e12 s would be 2e13 rows, far beyond an int, so the end is held at the largest row count.
  EXPECT_EQ(chart_marks::spanEnd(0, 1e12, 0.05), MaxSamples);
}
