#pragma once

#include <QWidget>

class QToolButton;

// A pair of arrow buttons that step a position. Before every move the owner may refuse it
// (`changing`), the way the thickness controls keep their range.
class UpDown : public QWidget {
  Q_OBJECT
 public:
  explicit UpDown(QWidget *parent = nullptr);

  int position() const { return pos; }
  void setMaximum(int value) { maximum = value; }
  int maxValue() const { return maximum; }
  // Moves to `value` through the owner's rule, as an arrow click would.
  void moveTo(int value);
  void stepUp() { moveTo(pos + 1); }
  void stepDown() { moveTo(pos - 1); }

 signals:
  // Set `allow` to false to refuse the move.
  void changing(int newPosition, bool &allow);

 private:
  int pos = 0;
  int minimum = 0;
  int maximum = 100;
  QToolButton *up;
  QToolButton *down;
};
