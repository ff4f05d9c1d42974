#pragma once

#include <QObject>
#include <QTimer>

#include "control/live_status.h"
#include "data/acquisition.h"

class QLabel;
class QWidget;
struct LinkState;

// The status bar's live line during a measurement, sensor check or upload, and the "*" the
// window's caption carries while the record is unsaved, with the name of the file the record was
// opened from before the caption ("rec.csv - Kelvra"). Both are taken from the store a few times
// a second, never per sample, and a widget is touched only when its text changes.
class LiveStatusLine : public QObject {
  Q_OBJECT
 public:
  static constexpr int IntervalMs = 250;

  LiveStatusLine(QWidget &window, QLabel &line, const Recording &store, const AcquisitionSettings &settings,
                 const MeasurementActivity &activity, QObject *parent = nullptr);
  // The links of the measurement, for their signal strength.
  void setLinks(const LinkState *links) { this->links = links; }
  // What the timer runs.
  void refresh();
  // The record in the store was read from `path` (empty: from none); the caption names it until a
  // measurement or an upload replaces the record.
  void setOpenedFile(const QString &path) { openedFile = path; }

 private:
  void showFigures();

  QWidget &window;
  QLabel &line;
  const Recording &store;
  const AcquisitionSettings &settings;
  const MeasurementActivity &activity;
  const LinkState *links = nullptr;
  QTimer timer;
  bool active = false;
  LossTally tally;
  LiveFigures shown;
  QString openedFile;
  QString captionFile;  // "rec.csv - " as the caption shows it
};
