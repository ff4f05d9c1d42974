/*
 * Cuts the text anew from the label's present width at each use, so nothing needs updating after a
 * resize.
 */
#include "view/elided_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

QString ElidedLabel::shownText() const {
  return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

bool ElidedLabel::event(QEvent *event) {
  // A tooltip set on the label takes precedence, and a text that fits is left to QLabel.
  if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && shownText() != text()) {
    QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
    return true;
  }
  return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  painter.drawText(contentsRect(), static_cast<int>(alignment()), shownText());
}
