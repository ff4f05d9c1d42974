#include "app/live_status_line.h"

#include <QFileInfo>
#include <QLabel>
#include <QWidget>

#include "ble/ble_platform.h"
#include "protocol/link_state.h"

LiveStatusLine::LiveStatusLine(QWidget &window, QLabel &line, const Recording &store,
                               const AcquisitionSettings &settings, const MeasurementActivity &activity,
                               QObject *parent)
    : QObject(parent), window(window), line(line), store(store), settings(settings), activity(activity) {
  connect(&timer, &QTimer::timeout, this, &LiveStatusLine::refresh);
  timer.start(IntervalMs);
}

void LiveStatusLine::refresh() {
  const bool nowActive = activity.active();
  if (nowActive && !active) {
    tally.reset();
    openedFile.clear();  // the measurement or upload replaces the file's record
  }
  // The last figures of a measurement stay until the record is replaced, by a file for instance.
  if (nowActive || active) {
    showFigures();
  } else if (shown.channels != 0 &&
             (shown.ch[0].stored != store.count(0) || shown.ch[1].stored != store.count(1))) {
    shown = LiveFigures{};
    line.clear();
  }
  active = nowActive;

  // The caption is the window's own, which the program may change; only the name of the file
  // before it and the mark after it are this line's.
  QString title = window.windowTitle();
  if (title.endsWith(u'*')) title.chop(1);
  if (title.startsWith(captionFile)) title.remove(0, captionFile.size());
  captionFile = openedFile.isEmpty() ? QString() : QFileInfo(openedFile).fileName() + QStringLiteral(" - ");
  title.prepend(captionFile);
  if (holdsUnsavedRecord(store, activity.now())) title += u'*';
  if (window.windowTitle() != title) window.setWindowTitle(title);
}

void LiveStatusLine::showFigures() {
  tally.update(store, activity.now());
  LiveFigures figures = liveFigures(store, settings.interval(), tally);
  for (int ch = 0; ch < figures.channels; ++ch)
    if (links && links->device[ch] && links->connected[ch])
      figures.ch[ch].signalDbm = links->device[ch]->signalStrength();
  if (figures == shown) return;
  shown = figures;
  line.setText(liveStatusText(figures));
}
