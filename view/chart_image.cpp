/*
 * Draws a record into an off-screen image by giving ChartPainter a view state and a scroll-bar
 * model built from the options, and times that one paint call.
 */
#include "view/chart_image.h"

#include <QElapsedTimer>
#include <QPainter>
#include <algorithm>

ChartImage renderChartImage(const Recording &store, const AcquisitionSettings &acq,
                            const ChartImageOptions &options) {
  ChartImage out;
  out.image = QImage(options.size, QImage::Format_RGB32);
  out.image.fill(Qt::white);
  QPainter painter(&out.image);
  painter.setFont(options.font);

  // The overview's grid step depends on the width of the last detail chart.
  const ChartScale scale = chartScale(options.selectors.ave, options.selectors.amp);
  ViewState view;
  view.selectedChannel = std::clamp(options.channel, 0, 1);
  view.cursorIndex = options.cursor;
  // Only the width decides this count, so the height and the scale do not affect it: 1280 pixels
  // give (1280 - 40) / 2 = 620.
  view.chartPoints =
      chartLayout(options.size.width(), options.size.height(), painter.fontMetrics().height(), false, scale)
          .samplesAcross;
  view.overviewMode = options.overview;
  view.overviewLength = store.length();

  ScrollBarModel bar;
  bar.visible = true;
  bar.position = std::max(options.first, 0);
  // The maximum is kept from falling below the position: a first of 1500 on a record of 1000
  // samples gives 1500, not 999.
  bar.maximum = std::max(store.length() - 1, bar.position);

  ChartPainter chart;
  const ChartInputs in{store, acq, view, options.selectors, bar};
  QElapsedTimer timer;
  timer.start();
  chart.paint(painter, options.size, in);
  out.paintMs = timer.nsecsElapsed() / 1.0e6;
  return out;
}
