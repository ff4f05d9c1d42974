#pragma once

#include <QWidget>

class QToolButton;

// A pair of arrow buttons that step a position. Before every move the owner may refuse it
// (`changing`), the way the thickness controls keep their range. Holding an arrow repeats ever
// faster; the arrow keys, Page Up/Down and the mouse wheel over the buddy box step it too.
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
  // Steps one at a time as far as the owner allows.
  void stepBy(int steps);
  // The box that shows the value: its keys and wheel step the position.
  void setBuddy(QWidget *buddy);

  // Milliseconds to the next repeat of a held arrow after `repeats` repeats.
  static int repeatIntervalMs(int repeats);

 signals:
  // Set `allow` to false to refuse the move.
  void changing(int newPosition, bool &allow);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;

 private:
  void arrowClicked(QToolButton *arrow, int step);
  bool wheel(QWheelEvent *event);

  int pos = 0;
  int minimum = 0;
  int maximum = 100;
  int repeats = 0;     // of the arrow held now
  int wheelAngle = 0;  // eighths of a degree not yet stepped (fine-grained wheels and touchpads)
  QToolButton *up;
  QToolButton *down;
};
