/*
 * Forwards paint and mouse events as signals, with positions in whole widget pixels, and keeps no
 * state of its own.
 */
#include "view/chart_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

ChartCanvas::ChartCanvas(QWidget *parent) : QWidget(parent) {
  // Makes moves arrive with no button held too.
  setMouseTracking(true);
}

void ChartCanvas::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  // The painter lives only for this call, so slots must be connected directly and must not keep
  // it.
  emit paint(painter);
}

void ChartCanvas::mousePressEvent(QMouseEvent *event) {
  const QPoint p = event->position().toPoint();
  emit mouseDown(event->button(), p.x(), p.y());
}

void ChartCanvas::mouseMoveEvent(QMouseEvent *event) {
  const QPoint p = event->position().toPoint();
  emit mouseMove(event->buttons(), p.x(), p.y());
}

void ChartCanvas::mouseReleaseEvent(QMouseEvent *event) {
  const QPoint p = event->position().toPoint();
  emit mouseUp(event->button(), p.x(), p.y(), event->modifiers());
}

void ChartCanvas::mouseDoubleClickEvent(QMouseEvent *event) {
  // The press of a double-click still counts as a press, as it does for a single click.
  mousePressEvent(event);
  // Follows the press, so a listener can cancel what that press began.
  emit doubleClick();
}

void ChartCanvas::wheelEvent(QWheelEvent *event) {
  emit wheel(event->position().toPoint().x(), event->angleDelta().y(), event->modifiers());
}
