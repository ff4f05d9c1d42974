#pragma once

#include <QObject>
#include <QTimer>

#include "data/acquisition.h"
#include "data/recording.h"
#include "data/view_state.h"
#include "view/chart_interaction.h"
#include "view/chart_painter.h"
#include "view/chart_widgets.h"
#include "view/data_panels.h"
#include "view/scroll_bar_model.h"

class QPainter;

// Ties the chart area, its scroll bar, the view selectors, the channel button and the panels to
// the chart code: paints on request, turns mouse and control events into view changes and keeps
// the window's scroll bar in step with the view's.
class ChartController : public QObject {
  Q_OBJECT
 public:
  ChartController(const ChartWidgets &widgets, Recording &store, const MeasurementActivity &activity,
                  const AcquisitionSettings &acq, ViewState &view, QObject *parent = nullptr);

  // Asks for the chart to be drawn again; the panels follow at that paint.
  void requestRepaint();
  // Makes the record reviewable: when it is longer than the chart, the bar spans it, sits at its
  // end and is shown. Returns whether it did; a record that fits leaves the bar as it was.
  bool setUpScrollBar();
  void showScrollBar(const ScrollBarSetup &setup);
  void hideScrollBar();
  void SetDataPanel();
  // The panels' contents as a paint of the current state leaves them.
  void refreshPanels();

  const ScrollBarModel &scrollBar() const { return bar; }
  ChartInteraction &interaction() { return mouse; }
  ChartPainter &painter() { return chart; }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void PaintBox1Paint(QPainter &painter);
  void ScrollBar1Change(int);
  void CHselButtonClick();
  // The window's scroll bar is the record of its state, also when other code sets it directly; the
  // view logic works on a copy and writes its changes back.
  void pullScrollBar();
  void syncScrollBar();
  // The bar set up again for the samples the plot holds across now.
  void fitScrollBar();
  void showDetailAtOverviewClick();
  ChartSelectors selectors() const;

  ChartWidgets w;
  Recording &store;
  const MeasurementActivity &activity;
  const AcquisitionSettings &acq;
  ViewState &view;
  ScrollBarModel bar;
  ChartPainter chart;
  DataPanels panels;
  ChartInteraction mouse;
  QTimer overviewClick;
  int overviewClickX = 0;
};
