#pragma once

#include <QLabel>

// A one-line label that, given less width than its text needs, ends the text with "…" and shows the
// whole of it as a tooltip; text() stays the whole text.
class ElidedLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

  // The text as drawn at the label's present width.
  QString shownText() const;

 protected:
  bool event(QEvent *event) override;
  void paintEvent(QPaintEvent *event) override;
};
