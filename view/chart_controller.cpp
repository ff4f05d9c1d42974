#include "view/chart_controller.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

#include "view/paint_box.h"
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
  connect(w.PaintBox1, &PaintBox::paint, this, &ChartController::PaintBox1Paint);
  connect(w.PaintBox1, &PaintBox::mouseDown, this,
          [this](Qt::MouseButton button, int x, int y) { mouse.PaintBox1MouseDown(button, x, y); });
  connect(w.PaintBox1, &PaintBox::mouseMove, this, [this](Qt::MouseButtons buttons, int x, int y) {
    mouse.PaintBox1MouseMove(buttons.testFlag(Qt::LeftButton), x, y);
    pushScrollBar();
  });
  connect(w.PaintBox1, &PaintBox::mouseUp, this,
          [this](Qt::MouseButton button, int x, int y, Qt::KeyboardModifiers modifiers) {
            if (mouse.PaintBox1MouseUp(button, x, y, w.PaintBox1->width(),
                                       modifiers.testFlag(Qt::ShiftModifier))) {
              overviewClickX = mouse.DownX;
              overviewClick.start(QApplication::doubleClickInterval());
            }
          });
  // A click on the overview waits for the double-click that would leave the overview as it was.
  overviewClick.setSingleShot(true);
  connect(&overviewClick, &QTimer::timeout, this, &ChartController::showDetailAtOverviewClick);
  connect(w.PaintBox1, &PaintBox::doubleClick, this, [this] {
    overviewClick.stop();
    mouse.PaintBox1DblClick();
    // The window may have changed size while the overview was shown.
    if (!state.overviewMode) mouse.fitScrollBar();
    pushScrollBar();
  });
  connect(w.ScrollBar1, &QScrollBar::valueChanged, this, &ChartController::ScrollBar1Change);
  for (QComboBox *box : {w.AveComboBox, w.AmpComboBox, w.SensorComboBox})
    connect(box, &QComboBox::currentIndexChanged, this, &ChartController::requestRepaint);
  connect(w.DataComboBox, &QComboBox::currentIndexChanged, this, [this] {
    SetDataPanel();
    requestRepaint();
  });
  connect(w.CHselButton, &QPushButton::clicked, this, &ChartController::CHselButtonClick);
  w.PaintBox1->installEventFilter(this);
  pushScrollBar();
}

void ChartController::requestRepaint() {
  // The panels share the chart's tab: off screen they keep their texts until the chart is shown.
  if (w.PaintBox1->isVisible()) panels.followChart();
  w.PaintBox1->update();
}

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

void ChartController::SetDataPanel() {
  panels.SetDataPanel();
}

void ChartController::refreshPanels() {
  panels.UpdateDataPanel();
  panels.UpdateMessagePanel();
  panels.UpdateBattPanel();
}

ChartSelectors ChartController::selectors() const {
  return {w.AveComboBox->currentIndex(), w.AmpComboBox->currentIndex(), w.DataComboBox->currentIndex(),
          w.SensorComboBox->currentIndex()};
}

void ChartController::PaintBox1Paint(QPainter &painter) {
  const ChartInputs in{store, acq, state, selectors(), bar, activity.now()};
  chart.PaintBox1Paint(painter, w.PaintBox1->size(), in);
}

void ChartController::ScrollBar1Change(int position) {
  if (pushing) return;
  bar.position = position;
  mouse.ScrollBar1Change();
  pushScrollBar();
}

void ChartController::CHselButtonClick() {
  w.CHselButton->setText(mouse.CHselButtonClick());
  SetDataPanel();
  requestRepaint();
}

void ChartController::pushScrollBar() {
  QScrollBar *s = w.ScrollBar1;
  pushing = true;
  s->setMaximum(bar.maximum);
  s->setValue(bar.position);
  s->setSingleStep(bar.singleStep);
  s->setPageStep(bar.pageStep);
  s->setVisible(bar.visible);
  pushing = false;
}

void ChartController::showDetailAtOverviewClick() {
  const int width = w.PaintBox1->width();
  const ChartLayout l = chartLayout(width, w.PaintBox1->height(), 0, false, ChartScale{});
  const int rate = clampedRateIndex(acq.rateIndex);
  const OverviewScale os = overviewScale(state.overviewLength, RateInterval[rate], l.L, l.W);
  mouse.showDetailAt(static_cast<int>(std::min<qint64>(os.sampleAt(overviewClickX), store.length())));
  pushScrollBar();
}

bool ChartController::eventFilter(QObject *watched, QEvent *event) {
  if (watched == w.PaintBox1 && event->type() == QEvent::Show) panels.followChart();
  if (watched == w.PaintBox1 && event->type() == QEvent::Resize) {
    panels.Panel1Resize();
    // Showing or hiding the bar changes only the height, which leaves the samples across alone.
    const int width = w.PaintBox1->width();
    if (static_cast<QResizeEvent *>(event)->oldSize().width() != width) {
      state.chartPoints = chartPointsAcross(width);
      mouse.fitScrollBar();
      pushScrollBar();
    }
  }
  return QObject::eventFilter(watched, event);
}
