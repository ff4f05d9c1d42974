#pragma once

#include <QFontMetrics>
#include <QList>
#include <QPoint>
#include <QRgb>
#include <QSize>
#include <optional>

#include "data/acquisition.h"
#include "data/sample_store.h"
#include "data/view_state.h"
#include "view/chart_layout.h"
#include "view/scroll_bar_model.h"

class QPainter;
struct OverviewScale;

// Indices of the four view selectors of the measurement tab.
struct ChartSelectors {
  int ave = 0;     // AveComboBox: moving average of 2 * ave + 1 samples
  int amp = 2;     // AmpComboBox: haemoglobin scale 2^(2 - amp)
  int data = 0;    // DataComboBox: OXHb, DXHb, TOHb
  int sensor = 0;  // SensorComboBox: none, accelerometer, gyroscope
};

// The read-outs that a paint refreshes at fixed points.
class ChartPanels {
 public:
  virtual ~ChartPanels() = default;
  virtual void UpdateDataPanel() = 0;
  virtual void UpdateMessagePanel() = 0;
  virtual void UpdateBattPanel() = 0;
};

// What a paint reads. A detail paint writes view.ChartPoints.
struct ChartInputs {
  const SampleStore &store;
  const AcquisitionSettings &acq;
  ViewState &view;
  ChartSelectors selectors;
  ScrollBarModel scroll;
  ChartPanels *panels = nullptr;  // none when drawing into an image
};

// Draws the chart from the store onto any painter (a window or an image) with the painter's font.
class ChartPainter {
 public:
  // How the overview draws a trace: per pixel column, or every sample as one polyline (the slow
  // reference the column drawing is measured against).
  enum class OverviewTraces { Columns, EverySample };

  // The chart area's paint: nothing during an upload, the overview in overview mode, otherwise the
  // detail chart of the visible window.
  void PaintBox1Paint(QPainter &painter, QSize size, ChartInputs &in);
  // The whole record up to OverviewLength.
  void EntireDisplay(QPainter &painter, QSize size, ChartInputs &in);

  void setOverviewTraces(OverviewTraces traces) { overviewTraces = traces; }

 private:
  struct Titles {
    int left = 0;
    int right = 0;
  };

  void detailChart(QPainter &p, QSize size, ChartInputs &in);
  void drawFrame(QPainter &p, const ChartLayout &l, bool darkMiddle);
  Titles drawTitles(QPainter &p, const ChartLayout &l, const ChartScale &s, const ChartInputs &in);
  void drawSensorFrame(QPainter &p, const ChartLayout &l, const ChartInputs &in);
  void drawGridLine(QPainter &p, const ChartLayout &l, int x);
  void drawGridLabels(QPainter &p, const ChartLayout &l, const Titles &titles, int x, qint64 seconds,
                      TDateTime start);
  void drawEventMark(QPainter &p, const ChartLayout &l, int x);
  void text(QPainter &p, int x, int y, const QString &s, QRgb colour);

  template <class Value, class Map>
  void detailTrace(QPainter &p, QRgb colour, const ChartLayout &l, int first, int count, int average,
                   Value value, Map map);
  template <class Y>
  void overviewTrace(QPainter &p, QRgb colour, const OverviewScale &os, int count, Y y);
  void drawPolyline(QPainter &p, QRgb colour);
  void overviewColumns(const OverviewScale &os, int count);

  OverviewTraces overviewTraces = OverviewTraces::Columns;
  QList<QPoint> points;            // reused by every trace, so a paint allocates once at most
  QList<int> columnStarts;         // overview: first sample of each pixel column, then the end
  std::optional<QFontMetrics> fm;  // of the painter's font, set at the start of a paint
};
