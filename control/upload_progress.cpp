/*
 * Runs the upload panel from state, which publish() hands to the screen. After open(),
 * checkProgress() is called as records arrive and ends the upload when the log is empty, a gap was
 * found or all announced records are in. The button carries the stage: Cancel while records are
 * coming, OK once the upload has finished or been aborted. acknowledgeUpload() therefore aborts
 * under Cancel and closes the panel under OK.
 */
#include "control/upload_progress.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

#include "data/acquisition.h"

namespace {

// The callers mark their text with QT_TRANSLATE_NOOP so that it can be extracted; the translation
// is looked up here at run time.
QString counts(const char *text, qint64 received, qint64 announced, qint64 pct) {
  return QCoreApplication::translate("UploadProgress", text).arg(received).arg(announced).arg(pct);
}

}  // namespace

UploadProgress::UploadProgress(Recording &store, MeasurementActivity &activity, const ViewState &view,
                               DeviceCommands &commands, MeasurementScreenState &screen, Operator &op,
                               RecordSaveFunction save)
    : store(store),
      activity(activity),
      view(view),
      commands(commands),
      screen(screen),
      op(op),
      save(std::move(save)) {}

void UploadProgress::publish() {
  screen.uploadPanelChanged(state);
}

void UploadProgress::finishButton() {
  state.button = UploadButton::Ok;
  state.buttonCaption = QCoreApplication::translate("UploadProgress", "OK");
}

void UploadProgress::open() {
  // The fresh state also empties createdText, which would otherwise keep the next upload from
  // being saved.
  state = UploadPanelState{};
  state.visible = true;
  state.button = UploadButton::Cancel;
  state.buttonCaption = QCoreApplication::translate("UploadProgress", "Cancel");
  state.stateText = QCoreApplication::translate("UploadProgress", "Uploading storage data...");
  publish();
}

bool UploadProgress::automaticSave() {
  store.dataSerial[0] = QString::fromLatin1(DevicePrefix) + store.dataId[0];
  // Handling events below could let a click through during the save, so the button is off; the
  // callers switch it on again.
  state.buttonEnabled = false;
  publish();
  op.setBusyCursor(true);
  op.processEvents();
  store.saved = false;
  // Without a save function the outcome counts as not saved, so the sensor's log is not cleared.
  const SaveOutcome result = save ? save() : SaveOutcome{};
  showFailure(op, result);
  if (result.saved)
    state.createdText = result.fileName + QCoreApplication::translate("UploadProgress", " Created.");
  return result.saved;
}

void UploadProgress::checkProgress() {
  // Comes first because the percentage below divides by storageCount.
  if (store.storageCount == 0) {
    activity.end();
    state.stateText = QCoreApplication::translate("UploadProgress", "Storage data upload completed.");
    state.progressText = QCoreApplication::translate("UploadProgress", "No data recorded.");
    finishButton();
    publish();
    return;
  }
  const qint64 received = store.length();
  const qint64 announced = store.storageCount;
  // Whole percent, rounded down: 450 of 600 gives 45000 / 600 = 75. The 64-bit types keep the
  // product from overflowing.
  const qint64 pct = received * 100 / announced;
  // A gap is checked before completeness: a damaged transfer must never be saved or erased.
  if (store.packetLost[0]) {
    activity.end();
    // This path ends without automaticSave() and without clearing the log, so the sensor's copy is
    // not erased.
    commands.sendGetLogCancel();
    state.stateText = QCoreApplication::translate("UploadProgress", "Canceled due to communication error.");
    state.progressText =
        counts(QT_TRANSLATE_NOOP("UploadProgress", "%1/%2  %3% Aborted."), received, announced, pct);
    finishButton();
    state.buttonEnabled = true;
    publish();
    return;
  }
  if (received >= announced) {
    activity.end();
    state.stateText = QCoreApplication::translate("UploadProgress", "Storage data upload completed.");
    state.progressText =
        QCoreApplication::translate("UploadProgress", "%1/%2  100% Received.").arg(received).arg(announced);
    state.barValue = 100;
    state.barVisible = true;
    // createdText is filled only by a successful save, so a further call after one does not save
    // again, while a failed save can be retried.
    if (received != 0 && state.createdText.isEmpty()) {
      // The sensor erases its log only once the file is written; after a failed or cancelled save
      // its records remain there.
      if (automaticSave()) commands.sendLogClear();
      screen.uploadSaveTried(!store.saved);
      op.setBusyCursor(false);
    }
    finishButton();
    state.buttonEnabled = true;
    publish();
    return;
  }
  // OK with records still outstanding means acknowledgeUpload() has aborted the transfer. What
  // arrived is saved, but the log is not cleared, since the file holds only part of it.
  if (state.button == UploadButton::Ok) {
    state.progressText =
        counts(QT_TRANSLATE_NOOP("UploadProgress", "%1/%2  %3% Aborted."), received, announced, pct);
    if (received != 0 && state.createdText.isEmpty()) {
      automaticSave();
      screen.uploadSaveTried(!store.saved);
      state.buttonEnabled = true;
      op.setBusyCursor(false);
    }
  } else {
    state.progressText =
        counts(QT_TRANSLATE_NOOP("UploadProgress", "%1/%2  %3% Received."), received, announced, pct);
  }
  state.barValue = static_cast<int>(std::clamp<qint64>(pct, 0, 100));
  state.barVisible = true;
  publish();
}

void UploadProgress::acknowledgeUpload() {
  // Ended before events are handled below, for both the abort and the closing of a finished panel.
  activity.end();
  if (state.button == UploadButton::Cancel) {
    state.buttonEnabled = false;
    publish();
    op.processEvents();
    commands.sendGetLogCancel();
    state.stateText = QCoreApplication::translate("UploadProgress", "Storage data upload aborted.");
    finishButton();
    // finishButton() must come before this call: with the button at OK, an incomplete upload takes
    // the aborted branch and its records are saved. Under Cancel it would only be reported as
    // still receiving.
    checkProgress();
    state.buttonEnabled = true;
    publish();
    return;
  }
  commands.disconnectChannel(0);
  state.visible = false;
  screen.uploadClosed(state, scrollBarAfterRecording(store.length(), view.chartPoints));
  screen.requestRepaint();
}
