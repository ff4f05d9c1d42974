#include "dialogs/up_down.h"

#include <QToolButton>
#include <QVBoxLayout>

UpDown::UpDown(QWidget *parent) : QWidget(parent) {
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  up = new QToolButton(this);
  up->setArrowType(Qt::UpArrow);
  up->setAutoRepeat(true);
  down = new QToolButton(this);
  down->setArrowType(Qt::DownArrow);
  down->setAutoRepeat(true);
  for (QToolButton *b : {up, down}) b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  layout->addWidget(up);
  layout->addWidget(down);
  connect(up, &QToolButton::clicked, this, &UpDown::stepUp);
  connect(down, &QToolButton::clicked, this, &UpDown::stepDown);
}

void UpDown::moveTo(int value) {
  if (value < minimum || value > maximum || value == pos) return;
  bool allow = true;
  emit changing(value, allow);
  if (allow) pos = value;
}
