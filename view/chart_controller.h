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
// the chart code, and writes the chart's view state it is lent: the highlighted channel, the cursors, the
// samples across the plot, the overview, scrolling back and the scroll position. The scroll-bar
// model is the one record of the position; the window's scroll bar only shows it, and the
// operator's moves of that bar come back as changes of the model.
class ChartController : public QObject {
  Q_OBJECT
 public:
  ChartController(const ChartWidgets &widgets, const Recording &store, const MeasurementActivity &activity,
                  const AcquisitionSettings &acq, ViewState &view, QObject *parent = nullptr);

  // Refreshes the panels for what the chart is about to show and asks for it to be drawn again. The
  // panels also follow the chart when it comes on screen.
  void requestRepaint();
  // Makes the record reviewable: when it is longer than the chart, the bar spans it, sits at its
  // end and is shown. Returns whether it did; a record that fits leaves the bar as it was.
  bool setUpScrollBar();
  void showScrollBar(const ScrollBarSetup &setup);
  void hideScrollBar();
  void styleReadouts();
  // The panels' contents as the current state gives them, also during an upload.
  void refreshPanels();

  // The cursor moved from the keyboard, with the scroll bar following it.
  void moveCursor(CursorMove move);
  // The time axis zoomed at the cursor or the middle of the chart, or to the whole record
  // (chart_navigation_controller.cpp).
  void zoom(view_zoom::Step step);
  // The detail chart at sample `index`, the cursor on it.
  void jumpTo(int index);

  // The program's view state; the analysis tab reads it.
  ViewState &view() { return state; }
  const ScrollBarModel &scrollBar() const { return bar; }
  ChartInteraction &interaction() { return mouse; }
  ChartPainter &painter() { return chart; }
  // The selectors' choices the chart draws with; the report draws with them too.
  ChartSelectors selectors() const;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void paint(QPainter &painter);
  void onScrolled(int position);
  void switchChannel();
  // Shows the model in the window's scroll bar; the bar's own change signals are not the
  // operator's then.
  void pushScrollBar();
  void showDetailAtOverviewClick();
  // The overview's sample at x.
  int overviewSampleAt(int x) const;
  void onWheel(int x, int angle, Qt::KeyboardModifiers modifiers);
  // The cursors' line under the chart, or none.
  void showCursorReadout();

  ChartWidgets w;
  const Recording &store;
  const MeasurementActivity &activity;
  const AcquisitionSettings &acq;
  ViewState &state;
  ScrollBarModel bar;
  bool pushing = false;  // pushScrollBar is setting the window's bar
  ChartPainter chart;
  DataPanels panels;
  ChartInteraction mouse;
  QTimer overviewClick;
  int overviewClickX = 0;
  int wheelAngle = 0;  // turned since the last whole step
};
