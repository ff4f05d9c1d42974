#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QWidget>

// The parts of a shown window whose text does not fit: labels, buttons and group boxes narrower or
// lower than their text needs, drop-down lists narrower than their longest item. A line that is
// meant to be cut at the window's edge (its width policy Ignored) and hidden parts are left out.
inline QStringList clippedParts(const QWidget &window) {
  QStringList clipped;
  for (QWidget *part : window.findChildren<QWidget *>()) {
    if (!part->isVisibleTo(&window) || part->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
      continue;
    QSize needed;
    QString text;
    if (auto *label = qobject_cast<QLabel *>(part); label && !label->wordWrap() && label->pixmap().isNull()) {
      needed = label->minimumSizeHint();
      text = label->text();
    } else if (auto *button = qobject_cast<QAbstractButton *>(part)) {
      needed = button->minimumSizeHint();
      text = button->text();
    } else if (auto *group = qobject_cast<QGroupBox *>(part)) {
      needed = group->minimumSizeHint();
      text = group->title();
    } else if (auto *box = qobject_cast<QComboBox *>(part)) {
      needed = box->sizeHint();
      text = box->currentText();
    } else {
      continue;
    }
    if (text.isEmpty()) continue;
    if (part->width() < needed.width() || part->height() < needed.height())
      clipped << QStringLiteral("%1 \"%2\": %3x%4 of %5x%6")
                     .arg(part->objectName(), text)
                     .arg(part->width())
                     .arg(part->height())
                     .arg(needed.width())
                     .arg(needed.height());
  }
  return clipped;
}
