#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "ui/measurement_screen.h"

// The measurement screen as measurement control, sample acceptance, the upload and the journal
// leave it. They tell it what happened; it keeps the one current MeasurementScreen and sends it
// with changed() whenever it differs. The chart's redraw is a signal of its own: it comes with
// samples and carries nothing.
class MeasurementScreenState : public QObject {
  Q_OBJECT
 public:
  explicit MeasurementScreenState(QObject *parent = nullptr) : QObject(parent) {}

  const MeasurementScreen &current() const { return screen; }

  // Redraw the chart; the live panels are refreshed with it.
  void requestRepaint() { emit repaintRequested(); }

  // The Start button, disabled while the scan for the Connection Settings dialog runs.
  void setStartButtonEnabled(bool enabled);
  // Start was pressed and the discard question answered: the button waits for the scan.
  void startRequested();
  // A real-time measurement or sensor check of this many channels began; its sensors are asked to
  // connect.
  void realTimeStarted(int channels, bool checkMode);
  // An upload of the stored records of one sensor began.
  void uploadStarted(int channels);
  // Recording began with the first packet: "Connecting..." goes away.
  void recordingBegan();
  // The first sample of channel ch arrived; the info label shows its start.
  void channelStarted(int ch, const QString &infoLabel);
  // The End click: nothing more may be pressed while the sensors stop and the record is saved.
  void measurementEnding();
  // The measurement ended; the scroll bar reaches the newest data when the record is longer than
  // the chart.
  void measurementEnded(bool unsaved, const std::optional<ScrollBarSetup> &scrollBar);
  void uploadPanelChanged(const UploadPanelState &panel);
  // The upload's automatic save was tried.
  void uploadSaveTried(bool unsaved);
  // OK closed the upload panel.
  void uploadClosed(const UploadPanelState &panel, const std::optional<ScrollBarSetup> &scrollBar);
  // The record's journal cannot be written.
  void journalFailed(const QString &message);

 signals:
  void changed(const MeasurementScreen &screen);
  void repaintRequested();

 private:
  // Edits a copy of the screen and sends it when it differs from what was last sent.
  template <class Edit>
  void change(Edit &&edit) {
    MeasurementScreen next = screen;
    edit(next);
    if (next == screen) return;
    screen = next;
    emit changed(screen);
  }
  static void startOf(MeasurementScreen &next, int channels, bool checkMode);

  MeasurementScreen screen;
};
