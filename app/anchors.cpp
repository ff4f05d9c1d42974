/*
 * Moves and stretches child widgets when their parent resizes, which it learns through an event
 * filter.
 */
#include "app/anchors.h"

#include <QEvent>
#include <QWidget>

Anchors::Anchors(QWidget *parent) : QObject(parent), parent(parent), designSize(parent->size()) {
  parent->installEventFilter(this);
}

void Anchors::add(QWidget *child, int edges) {
  entries.append({child, edges, child->geometry()});
}

bool Anchors::eventFilter(QObject *watched, QEvent *event) {
  if (watched == parent && event->type() == QEvent::Resize) apply();
  return false;
}

// Works from the design rectangles, so repeated resizes add up no error: a parent 50 wider than
// designed turns a 100 wide child anchored left and right into 150.
void Anchors::apply() {
  const int dw = parent->width() - designSize.width();
  const int dh = parent->height() - designSize.height();
  for (const Entry &e : entries) {
    QRect r = e.design;
    if (e.edges & Right) {
      if (e.edges & Left)
        r.setWidth(r.width() + dw);
      else
        r.moveLeft(r.left() + dw);
    }
    if (e.edges & Bottom) {
      if (e.edges & Top)
        r.setHeight(r.height() + dh);
      else
        r.moveTop(r.top() + dh);
    }
    e.child->setGeometry(r);
  }
}
