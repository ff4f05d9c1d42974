#pragma once

#include <QObject>
#include <QTimer>

#include "data/date_time.h"

class Clock;
class QLabel;
class QProgressBar;
class QStatusBar;

// While Start searches for sensors, the status bar says so with the seconds it has searched and
// a busy bar beside it; both go when the search ends.
class SearchIndicator : public QObject {
  Q_OBJECT
 public:
  SearchIndicator(QStatusBar &bar, const Clock &clock, QObject *parent = nullptr);

  void setSearching(bool searching);
  // Shows the seconds searched by the clock; the timer runs it every second.
  void refresh();

 private:
  const Clock &clock;
  QLabel *label;
  QProgressBar *busy;
  QTimer timer;
  DateTime since = 0;
};
