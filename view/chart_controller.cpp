/*
 * Connects the chart's widgets to the objects that do the work: the panels write the texts, the
 * mouse object interprets gestures, and the chart paints from inputs gathered afresh for each
 * paint. The scroll bar's truth is the `bar` setup, not the widget: handlers change `bar`, often
 * through the mouse object, and then push it to the widget. Changes made by the user come back
 * through onScrolled(), which ignores the echoes of a push.
 */
#include "view/chart_controller.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

#include "view/chart_canvas.h"
#include "view/cursor_readout.h"
#include "view/time_grid.h"

ChartController::ChartController(const ChartWidgets &widgets, const Recording &store,
                                 const MeasurementActivity &activity, const AcquisitionSettings &acq,
                                 ViewState &view, QObject *parent)
    : QObject(parent),
      w(widgets),
      store(store),
      activity(activity),
      acq(acq),
      state(view),
      panels(w, store, activity, state),
      mouse(store, activity, state, bar, [this] { requestRepaint(); }) {
  connect(w.chartCanvas, &ChartCanvas::paint, this, &ChartController::paint);
  connect(w.chartCanvas, &ChartCanvas::mouseDown, this,
          [this](Qt::MouseButton button, int x, int y) { mouse.press(button, x, y); });
  connect(w.chartCanvas, &ChartCanvas::mouseMove, this, [this](Qt::MouseButtons buttons, int x, int y) {
    mouse.drag(buttons.testFlag(Qt::LeftButton), x, y);
    // The mouse object works on `bar` and does not know the widget, so the widget is brought into
    // line after each gesture.
    pushScrollBar();
  });
  connect(w.chartCanvas, &ChartCanvas::mouseUp, this,
          [this](Qt::MouseButton button, int x, int y, Qt::KeyboardModifiers modifiers) {
            if (mouse.release(button, x, y, w.chartCanvas->width(), modifiers.testFlag(Qt::ShiftModifier))) {
              // The position is copied because the timer acts on it later, after the double-click
              // interval.
              overviewClickX = mouse.downX;
              overviewClick.start(QApplication::doubleClickInterval());
            }
          });
  // A click on the overview waits for the double-click that would leave the overview as it was.
  overviewClick.setSingleShot(true);
  connect(&overviewClick, &QTimer::timeout, this, &ChartController::showDetailAtOverviewClick);
  connect(w.chartCanvas, &ChartCanvas::doubleClick, this, [this] {
    // Cancels the pending single click first; otherwise it would fire after the toggle and move
    // the view again.
    overviewClick.stop();
    mouse.toggleOverview();
    // The window may have changed size while the overview was shown.
    if (!state.overviewMode) mouse.fitScrollBar();
    pushScrollBar();
  });
  connect(w.chartCanvas, &ChartCanvas::wheel, this, &ChartController::onWheel);
  connect(w.chartScrollBar, &QScrollBar::valueChanged, this, &ChartController::onScrolled);
  for (QComboBox *box : {w.averageBox, w.scalingBox, w.motionBox})
    connect(box, &QComboBox::currentIndexChanged, this, &ChartController::requestRepaint);
  connect(w.quantityBox, &QComboBox::currentIndexChanged, this, [this] {
    styleReadouts();
    requestRepaint();
  });
  connect(w.channelButton, &QPushButton::clicked, this, &ChartController::switchChannel);
  // The canvas has no signals for being shown or resized, so eventFilter() watches for both.
  w.chartCanvas->installEventFilter(this);
  pushScrollBar();
}

void ChartController::requestRepaint() {
  // The panels share the chart's tab: off screen they keep their texts until the chart is shown.
  if (w.chartCanvas->isVisible()) panels.followChart();
  showCursorReadout();
  // Only schedules a paint; Qt merges several requests into one.
  w.chartCanvas->update();
}

// False means that the record gave no setup, and the bar is then left as it was.
bool ChartController::setUpScrollBar() {
  const auto setup = scrollBarAfterRecording(store.length(), state.chartPoints);
  if (setup) showScrollBar(*setup);
  return setup.has_value();
}

void ChartController::showScrollBar(const ScrollBarSetup &setup) {
  bar.apply(setup);
  pushScrollBar();
}

void ChartController::hideScrollBar() {
  bar.visible = false;
  pushScrollBar();
}

void ChartController::styleReadouts() {
  panels.styleReadouts();
}

void ChartController::refreshPanels() {
  panels.updateReadouts();
  panels.updateMessageBars();
  panels.updateBatteryReadouts();
}

ChartSelectors ChartController::selectors() const {
  return {w.averageBox->currentIndex(), w.scalingBox->currentIndex(), w.quantityBox->currentIndex(),
          w.motionBox->currentIndex()};
}

void ChartController::paint(QPainter &painter) {
  // The boxes are read at paint time, so a changed selection needs no more than a repaint.
  const ChartInputs in{store, acq, state, selectors(), bar, activity.now()};
  chart.paint(painter, w.chartCanvas->size(), in);
}

void ChartController::onScrolled(int position) {
  // The widget emits valueChanged while pushScrollBar() is still setting it, and such a value must
  // not overwrite `bar`.
  if (pushing) return;
  bar.position = position;
  mouse.onScrolled();
  pushScrollBar();
}

void ChartController::moveCursor(CursorMove move) {
  mouse.moveCursor(move);
  pushScrollBar();
}

void ChartController::switchChannel() {
  w.channelButton->setText(mouse.switchChannel());
  styleReadouts();
  requestRepaint();
}

void ChartController::pushScrollBar() {
  QScrollBar *s = w.chartScrollBar;
  pushing = true;
  // The maximum goes first because QScrollBar limits its value to the range: growing from 100 to
  // 1000 with position 800, the value would otherwise stop at 100. Shrinking the range can emit a
  // limited value midway, which the `pushing` flag keeps out of `bar`.
  s->setMaximum(bar.maximum);
  s->setValue(bar.position);
  s->setSingleStep(bar.singleStep);
  s->setPageStep(bar.pageStep);
  s->setVisible(bar.visible);
  pushing = false;
}

void ChartController::showDetailAtOverviewClick() {
  mouse.showDetailAt(overviewSampleAt(overviewClickX));
  pushScrollBar();
}

int ChartController::overviewSampleAt(int x) const {
  // Just the left edge and plot width are used from this layout, so the remaining arguments are
  // placeholders.
  const ChartLayout l = chartLayout(w.chartCanvas->width(), w.chartCanvas->height(), 0, false, ChartScale{});
  // Brings the index into range before it is used on RateInterval.
  const int rate = clampedRateIndex(acq.rateIndex);
  const OverviewScale os = overviewScale(state.overviewLength, RateInterval[rate], l.left, l.plotWidth);
  // Limits the sample to the record's length while still 64 bits wide, so a click beyond the data
  // cannot overflow the int.
  return static_cast<int>(std::min<qint64>(os.sampleAt(x), store.length()));
}

bool ChartController::eventFilter(QObject *watched, QEvent *event) {
  // Catches up on what requestRepaint() skipped while the canvas was hidden.
  if (watched == w.chartCanvas && event->type() == QEvent::Show) panels.followChart();
  if (watched == w.chartCanvas && event->type() == QEvent::Resize) {
    // Showing or hiding the bar changes only the height, which leaves the samples across alone.
    const int width = w.chartCanvas->width();
    if (static_cast<QResizeEvent *>(event)->oldSize().width() != width) {
      // The number of samples across depends on the width, so the bar is fitted after it has been
      // updated.
      state.setPlotPoints(chartPointsAcross(width));
      mouse.fitScrollBar();
      pushScrollBar();
    }
  }
  // The event is observed, not consumed, so the canvas still handles it.
  return QObject::eventFilter(watched, event);
}
