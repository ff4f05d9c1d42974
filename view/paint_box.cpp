#include "view/paint_box.h"

#include <QMouseEvent>
#include <QPainter>

PaintBox::PaintBox(QWidget *parent) : QWidget(parent) {
  setMouseTracking(true);
}

void PaintBox::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  emit paint(painter);
}

void PaintBox::mousePressEvent(QMouseEvent *event) {
  const QPoint p = event->position().toPoint();
  emit mouseDown(event->button(), p.x(), p.y());
}

void PaintBox::mouseMoveEvent(QMouseEvent *event) {
  const QPoint p = event->position().toPoint();
  emit mouseMove(event->buttons(), p.x(), p.y());
}

void PaintBox::mouseReleaseEvent(QMouseEvent *event) {
  const QPoint p = event->position().toPoint();
  emit mouseUp(event->button(), p.x(), p.y(), event->modifiers());
}

void PaintBox::mouseDoubleClickEvent(QMouseEvent *event) {
  // The press of a double-click still counts as a press, as it does for a single click.
  mousePressEvent(event);
  emit doubleClick();
}
