#pragma once

#include <QFontMetrics>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QStaticText>
#include <optional>

#include "data/acquisition.h"
#include "data/activity.h"
#include "data/recording.h"
#include "data/view_state.h"
#include "view/analysis_overlay.h"
#include "view/chart_layout.h"
#include "view/scroll_bar_model.h"

class QPainter;
class QPen;
struct DetailScale;
struct OverviewScale;
struct RowAxis;

// Indices of the four view selectors of the measurement tab.
struct ChartSelectors {
  int ave = 0;     // averageBox: moving average of 2 * ave + 1 samples
  int amp = 2;     // scalingBox: haemoglobin scale 2^(2 - amp)
  int data = 0;    // quantityBox: OXHb, DXHb, TOHb
  int sensor = 0;  // motionBox: none, accelerometer, gyroscope
};

// What a paint reads; it writes none of it.
struct ChartInputs {
  const Recording &store;
  const AcquisitionSettings &acq;
  const ViewState &view;
  ChartSelectors selectors;
  ScrollBarModel scroll;
  Activity activity = Activity::Idle;
};

// Draws the chart from the store onto any painter (a window or an image) with the painter's font.
class ChartPainter {
 public:
  // How the overview draws a trace: per pixel column, or every sample (the slow references the
  // column drawing is measured against) as line segments or as one wide-pen polyline path.
  enum class OverviewTraces { Columns, EverySample, EverySamplePath };

  // The chart area's paint: nothing during an upload, the overview in overview mode, otherwise the
  // detail chart of the visible window.
  void paint(QPainter &painter, QSize size, const ChartInputs &in);
  // The whole record up to overviewLength.
  void paintOverview(QPainter &painter, QSize size, const ChartInputs &in);

  void setOverviewTraces(OverviewTraces traces) { overviewTraceKind = traces; }
  // The fitted recovery, the ramp's lines and the shaded intervals to draw over the traces; none by
  // default.
  void setAnalysisOverlay(const AnalysisOverlay &overlay) { analysis = overlay; }

 private:
  struct Titles {
    int left = 0;
    int right = 0;
  };

  void paintDetail(QPainter &p, QSize size, const ChartInputs &in);
  void drawFrame(QPainter &p, const ChartLayout &l, bool darkMiddle);
  Titles drawTitles(QPainter &p, const ChartLayout &l, const ChartScale &s, const ChartInputs &in);
  void drawSensorFrame(QPainter &p, const ChartLayout &l, const ChartInputs &in);
  void drawGridLine(QPainter &p, const ChartLayout &l, int x);
  void drawGridLabels(QPainter &p, const ChartLayout &l, const Titles &titles, int x, qint64 seconds,
                      DateTime start);
  void drawEventMark(QPainter &p, const ChartLayout &l, int x);
  // The marks with their spans and labels (chart_marks.cpp).
  void drawMarks(QPainter &p, const ChartLayout &l, const RowAxis &axis, const ChartInputs &in);
  void text(QPainter &p, int x, int y, const QString &s, QRgb colour);
  // A cursor and the analysis overlay (chart_overlay.cpp); a row's x in the detail chart or the
  // overview.
  void drawCursor(QPainter &p, const ChartLayout &l, const DetailScale &sc, int cursor, const QPen &pen);
  template <class RowX>
  void drawAnalysisOverlay(QPainter &p, const ChartLayout &l, int first, int end, int step, RowX x);
  void drawAnalysisOverlay(QPainter &p, const ChartLayout &l, const DetailScale &sc);
  void drawAnalysisOverlay(QPainter &p, const ChartLayout &l, const OverviewScale &os);

  // A plot's value range and its top and bottom edge in pixels: traces are clipped to the edges,
  // and where one leaves the range a marker on the edge says so.
  struct PlotRange {
    double lo, hi;
    int top, bottom;
  };
  template <class Value, class Map>
  void detailTrace(QPainter &p, QRgb colour, const ChartLayout &l, const DetailScale &sc, int count,
                   int average, Value value, Map map, const PlotRange &range);
  void drawOffScaleMarks(QPainter &p, QRgb colour, const PlotRange &range);
  // One trace's samples in one pixel column of the overview.
  struct ColumnExtent {
    int x, first, low, high, last;
  };
  void overviewTraces(QPainter &p, const ChartLayout &l, const ChartScale &s, const OverviewScale &os,
                      const ChartInputs &in);
  void overviewColumns(const OverviewScale &os, int count);
  template <int N, class Values, class Y>
  void scanColumns(int count, Values values, Y y);
  void drawColumns(QPainter &p, QRgb colour, const QList<ColumnExtent> &columns);
  template <class Y>
  void everySampleTrace(QPainter &p, QRgb colour, const OverviewScale &os, int count, Y y);
  void drawPolyline(QPainter &p, QRgb colour, bool asOnePath = false);
  void drawSegments(QPainter &p, QRgb colour);

  OverviewTraces overviewTraceKind = OverviewTraces::Columns;
  AnalysisOverlay analysis;
  QList<QPoint> segments;             // the points as pairs, one pair per line segment
  QList<QPoint> points;               // reused by every trace, so a paint allocates once at most
  QList<QPoint> offScale;             // x of each run of a trace beyond its range, y 1 above, -1 below
  QList<int> columnStarts;            // overview: first sample of each pixel column, then the end
  QList<int> columnX;                 // overview: x of each pixel column that holds samples
  QList<QRect> extentRects;           // overview: the vertical extent of each column of a trace
  QList<ColumnExtent> extents[5];     // overview: per column, the traces of one channel and the sensor
  QList<ColumnExtent> detailColumns;  // detail chart zoomed out: per column, one trace
  QStaticText eventText{QStringLiteral("E")};
  std::optional<QFontMetrics> fm;  // of the painter's font, set at the start of a paint
};
