/*
 * Shows a running count of seconds and a busy bar in the status bar during a sensor search:
 * setSearching() starts or stops a one-second timer, whose ticks call refresh() to work out the
 * time anew from the stored start.
 */
#include "app/search_indicator.h"

#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include "data/clock.h"
#include "ui/object_names.h"

SearchIndicator::SearchIndicator(QStatusBar &bar, const Clock &clock, QObject *parent)
    : QObject(parent), clock(clock), label(new QLabel), busy(new QProgressBar) {
  // No range: the bar moves to and fro, as nobody knows how many sensors will answer.
  busy->setRange(0, 0);
  busy->setMaximumWidth(120);
  busy->setTextVisible(false);
  bar.addPermanentWidget(label);
  bar.addPermanentWidget(busy);
  label->hide();
  busy->hide();
  nameObjects({{label, "searchLabel"}, {busy, "searchProgress"}});
  timer.setInterval(1000);
  connect(&timer, &QTimer::timeout, this, &SearchIndicator::refresh);
}

void SearchIndicator::setSearching(bool searching) {
  label->setVisible(searching);
  busy->setVisible(searching);
  if (!searching) {
    timer.stop();
    return;
  }
  since = clock.now();
  timer.start();
  // The timer first fires after a second, so this shows the new count at once.
  refresh();
}

void SearchIndicator::refresh() {
  const qint64 seconds = elapsedMilliseconds(since, clock.now()) / 1000;
  label->setText(tr("Searching for sensors… %1 s").arg(seconds));
}
