// The chart controller's zoom, jumps and wheel: it finds the sample the operator pointed at and
// hands it to the interaction, then shows the scroll bar as the interaction left it.
#include "view/chart_controller.h"

#include <QLabel>
#include <QScrollBar>

#include "view/cursor_readout.h"

void ChartController::zoom(view_zoom::Step step) {
  mouse.zoom(step, RateInterval[clampedRateIndex(acq.rateIndex)]);
  pushScrollBar();
}

void ChartController::jumpTo(int index) {
  mouse.jumpTo(index);
  pushScrollBar();
}

void ChartController::onWheel(int x, int angle, Qt::KeyboardModifiers modifiers) {
  // A wheel turns in steps of 15 degrees; a touchpad sends parts of one.
  constexpr int StepAngle = 120;
  wheelAngle += angle;
  const int steps = wheelAngle / StepAngle;
  if (steps == 0) return;
  wheelAngle -= steps * StepAngle;
  if (!modifiers.testFlag(Qt::ControlModifier)) {
    mouse.scrollSteps(steps);
  } else {
    const int anchor = state.overviewMode ? overviewSampleAt(x) : mouse.scale().sampleAt(x);
    const int interval = RateInterval[clampedRateIndex(acq.rateIndex)];
    for (int i = 0; i < std::abs(steps); ++i)
      mouse.zoom(steps > 0 ? view_zoom::Step::In : view_zoom::Step::Out, interval, anchor);
  }
  pushScrollBar();
}

void ChartController::showCursorReadout() {
  const QString text = cursorReadoutText(store, acq, state, selectors(), activity.active());
  if (w.cursorReadout->text() != text) w.cursorReadout->setText(text);
  w.cursorReadout->setVisible(!text.isEmpty());
}
