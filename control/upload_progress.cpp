#include "control/upload_progress.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

#include "data/acquisition.h"

namespace {

QString counts(const char *text, qint64 received, qint64 announced, qint64 pct) {
  return QCoreApplication::translate("TForm1", text).arg(received).arg(announced).arg(pct);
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
  state.ButtonTag = 0;
  state.ButtonCaption = QCoreApplication::translate("TForm1", "OK");
}

void UploadProgress::open() {
  state = UploadPanelState{};
  state.Visible = true;
  state.ButtonTag = 1;
  state.ButtonCaption = QCoreApplication::translate("TForm1", "Cancel");
  state.UploadLabel1 = QCoreApplication::translate("TForm1", "Uploading storage data...");
  publish();
}

bool UploadProgress::automaticSave() {
  store.DataSerial[0] = QString::fromLatin1(DevicePrefix) + store.DataId[0];
  state.ButtonEnabled = false;
  publish();
  op.setBusyCursor(true);
  op.processEvents();
  store.Saved = false;
  const SaveOutcome result = save ? save() : SaveOutcome{};
  showFailure(op, result);
  if (result.saved) state.UploadLabel3 = result.fileName + QCoreApplication::translate("TForm1", " Created.");
  return result.saved;
}

void UploadProgress::CheckProgress() {
  if (store.StorageCount == 0) {
    activity.end();
    state.UploadLabel1 = QCoreApplication::translate("TForm1", "Storage data upload completed.");
    state.UploadLabel2 = QCoreApplication::translate("TForm1", "No data recorded.");
    finishButton();
    publish();
    return;
  }
  const qint64 received = store.length();
  const qint64 announced = store.StorageCount;
  const qint64 pct = received * 100 / announced;
  // A gap is checked before completeness: a damaged transfer must never be saved or erased.
  if (store.PacketLost[0]) {
    activity.end();
    commands.SendGetLogCancel();
    state.UploadLabel1 = QCoreApplication::translate("TForm1", "Canceled due to communication error.");
    state.UploadLabel2 = counts(QT_TRANSLATE_NOOP("TForm1", "%1/%2  %3% Aborted."), received, announced, pct);
    finishButton();
    state.ButtonEnabled = true;
    publish();
    return;
  }
  if (received >= announced) {
    activity.end();
    state.UploadLabel1 = QCoreApplication::translate("TForm1", "Storage data upload completed.");
    state.UploadLabel2 =
        QCoreApplication::translate("TForm1", "%1/%2  100% Received.").arg(received).arg(announced);
    state.BarValue = 100;
    state.BarVisible = true;
    if (received != 0 && state.UploadLabel3.isEmpty()) {
      if (automaticSave()) commands.SendLogClear();
      screen.uploadSaveTried(!store.Saved);
      op.setBusyCursor(false);
    }
    finishButton();
    state.ButtonEnabled = true;
    publish();
    return;
  }
  if (state.ButtonTag == 0) {
    state.UploadLabel2 = counts(QT_TRANSLATE_NOOP("TForm1", "%1/%2  %3% Aborted."), received, announced, pct);
    if (received != 0 && state.UploadLabel3.isEmpty()) {
      automaticSave();
      screen.uploadSaveTried(!store.Saved);
      state.ButtonEnabled = true;
      op.setBusyCursor(false);
    }
  } else {
    state.UploadLabel2 =
        counts(QT_TRANSLATE_NOOP("TForm1", "%1/%2  %3% Received."), received, announced, pct);
  }
  state.BarValue = static_cast<int>(std::clamp<qint64>(pct, 0, 100));
  state.BarVisible = true;
  publish();
}

void UploadProgress::UploadOkButtonClick() {
  activity.end();
  if (state.ButtonTag == 1) {
    state.ButtonEnabled = false;
    publish();
    op.processEvents();
    commands.SendGetLogCancel();
    state.UploadLabel1 = QCoreApplication::translate("TForm1", "Storage data upload aborted.");
    finishButton();
    CheckProgress();
    state.ButtonEnabled = true;
    publish();
    return;
  }
  commands.Disconnect(0);
  state.Visible = false;
  screen.uploadClosed(state, scrollBarAfterRecording(store.length(), view.ChartPoints));
  screen.requestRepaint();
}
