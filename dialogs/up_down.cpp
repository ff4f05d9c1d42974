/*
 * Steps an integer position from arrow buttons, keys and the mouse wheel. All of these end in
 * moveTo, which checks the range and then asks the owner through the changing signal before it
 * stores the value. Input over the buddy box arrives through an event filter, input over the
 * widget itself through wheelEvent.
 */
#include "dialogs/up_down.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {
constexpr int WheelNotch = 120;  // eighths of a degree per notch of a common wheel
constexpr int PageSteps = 10;
}  // namespace

UpDown::UpDown(QWidget *parent) : QWidget(parent) {
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  up = new QToolButton(this);
  up->setArrowType(Qt::UpArrow);
  down = new QToolButton(this);
  down->setArrowType(Qt::DownArrow);
  for (QToolButton *b : {up, down}) {
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    b->setAutoRepeat(true);
    b->setAutoRepeatInterval(repeatIntervalMs(0));
    connect(b, &QToolButton::pressed, this, [this, b] {
      repeats = 0;
      b->setAutoRepeatInterval(repeatIntervalMs(0));
    });
  }
  layout->addWidget(up);
  layout->addWidget(down);
  connect(up, &QToolButton::clicked, this, [this] { arrowClicked(up, 1); });
  connect(down, &QToolButton::clicked, this, [this] { arrowClicked(down, -1); });
}

int UpDown::repeatIntervalMs(int repeats) {
  // The range of a hundred steps is crossed in about three seconds, each value still passing by.
  if (repeats < 5) return 100;
  if (repeats < 15) return 40;
  return 20;
}

void UpDown::arrowClicked(QToolButton *arrow, int step) {
  // A click while the arrow is still down is a repeat of a held arrow.
  if (arrow->isDown()) arrow->setAutoRepeatInterval(repeatIntervalMs(++repeats));
  moveTo(pos + step);
}

void UpDown::moveTo(int value) {
  // A move to the current position ends here too, so the owner gets no signal for it.
  if (value < minimum || value > maximum || value == pos) return;
  bool allow = true;
  emit changing(value, allow);
  if (allow) pos = value;
}

void UpDown::stepBy(int steps) {
  const int direction = steps > 0 ? 1 : -1;
  for (int k = 0; k != steps; k += direction) {
    const int before = pos;
    moveTo(pos + direction);
    // An unchanged position means the step was refused, and later ones would be too. From 98 with
    // a maximum of 100, ten steps stop at 100.
    if (pos == before) return;
  }
}

void UpDown::setBuddy(QWidget *buddy) {
  buddy->installEventFilter(this);
}

bool UpDown::wheel(QWheelEvent *event) {
  wheelAngle += event->angleDelta().y();
  const int steps = wheelAngle / WheelNotch;
  // The part below a full notch is kept for the next event: three turns of 50 make 150, which
  // gives one step and leaves 30.
  wheelAngle -= steps * WheelNotch;
  stepBy(steps);
  event->accept();
  return true;
}

void UpDown::wheelEvent(QWheelEvent *event) {
  wheel(event);
}

// Returning true keeps handled keys and wheel turns from the buddy box; other events still reach
// it.
bool UpDown::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::Wheel) return wheel(static_cast<QWheelEvent *>(event));
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Up:
      stepBy(1);
      return true;
    case Qt::Key_Down:
      stepBy(-1);
      return true;
    case Qt::Key_PageUp:
      stepBy(PageSteps);
      return true;
    case Qt::Key_PageDown:
      stepBy(-PageSteps);
      return true;
    default:
      return QWidget::eventFilter(watched, event);
  }
}
