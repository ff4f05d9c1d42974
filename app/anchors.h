#pragma once

#include <QList>
#include <QObject>
#include <QRect>

class QWidget;

// Keeps children at fixed distances from the edges of their parent as it resizes, the way the
// window was designed: a child anchored left and right stretches, one anchored right only moves.
class Anchors : public QObject {
 public:
  enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };

  explicit Anchors(QWidget *parent);
  // Records the child's place against the parent's design size.
  void add(QWidget *child, int edges);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  struct Entry {
    QWidget *child;
    int edges;
    QRect design;
  };
  void apply();

  QWidget *parent;
  QSize designSize;
  QList<Entry> entries;
};
