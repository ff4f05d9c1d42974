// The main window's part in a measurement, an upload, the files and the settings: it forwards
// its buttons, menus and timer to measurement control and the file flows.
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "app/app_context.h"
#include "app/live_status_line.h"
#include "app/main_window_view.h"
#include "app/tform1.h"
#include "app/window_placement.h"
#include "control/csv_save.h"
#include "control/export_flow.h"
#include "control/journal_recovery.h"
#include "control/measurement_session.h"
#include "control/open_measurement.h"
#include "control/program.h"
#include "data/info_label.h"
#include "dialogs/tform3.h"
#include "files/settings/settings_file.h"
#include "view/chart_controller.h"
#include "view/paint_box.h"

void TForm1::setConnectionDialog(std::function<TForm3 *()> make) {
  // Only stored here; the dialog is made in connectionDialog(). Once Form3 exists, another maker
  // has no effect.
  makeConnectionDialog = std::move(make);
}

TForm3 *TForm1::connectionDialog() {
  // Returns the dialog already made, or null if there is none and no maker was set, so callers
  // must check the result.
  if (Form3 || !makeConnectionDialog) return Form3;
  Form3 = makeConnectionDialog();
  Form3->setIniFileName(Context.IniFileName);
  Form3->setActions(&program.session().control);
  return Form3;
}

void TForm1::wireSession() {
  // Made before the connection below, whose lambda dereferences it.
  windowView = std::make_unique<MainWindowView>(*this);
  MeasurementSession &session = program.session();
  connect(&session.screen, &MeasurementScreenState::changed, this,
          [this](const MeasurementScreen &screen) { windowView->apply(screen); });
  connect(&session.screen, &MeasurementScreenState::repaintRequested, Chart,
          &ChartController::requestRepaint);
  // setUpStartState() has chosen this folder by now, so the journal and the saved files share it.
  session.journal.setFolder(program.files().dataDir);
  StatusLine->setLinks(&session.links);

  connect(ConnectButton, &QPushButton::clicked, this, &TForm1::toggleMeasurement);
  connect(EventButton, &QPushButton::clicked, this, &TForm1::markEvent);
  connect(UploadOkButton, &QPushButton::clicked, this, &TForm1::acknowledgeUpload);
  connect(S1, &QAction::triggered, this, &TForm1::S1Click);
  connect(O1, &QAction::triggered, this, &TForm1::O1Click);
  const std::pair<QAction *, ExportFormat> exportActions[] = {
      {E1, ExportFormat::Snirf}, {exportEdfAction, ExportFormat::Edf}, {exportFitAction, ExportFormat::Fit}};
  for (const auto &[action, format] : exportActions)
    connect(action, &QAction::triggered, this, [this, format] { exportRecordAs(format); });
  // Open is disabled while a measurement or an upload runs; the exports follow it.
  connect(F1, &QMenu::aboutToShow, this, [this] {
    // Worked out each time the File menu opens, so no other code has to keep the export actions up
    // to date as records come and go.
    const bool offered = program.store().length() > 0 && O1->isEnabled();
    exportMenu->menuAction()->setEnabled(offered);
    for (QAction *action : exportMenu->actions()) action->setEnabled(offered);
  });
}

void TForm1::toggleMeasurement() {
  program.pressStart();
}

void TForm1::markEvent() {
  program.session().control.markEvent();
}

void TForm1::acknowledgeUpload() {
  program.session().upload.acknowledgeUpload();
}

void TForm1::S1Click() {
  const SaveOutcome result = program.saveToFiles();
  showFailure(program.op(), result);
  // The journal goes only after a successful save. After a failed or abandoned one it stays, and
  // the record can still be recovered from it.
  if (result.saved) {
    program.session().journal.remove();
    program.op().showNotice(result.fileName + tr(" Created."));
  }
  // Follows the store and not the result, so Save stays available as long as the record is
  // unsaved.
  S1->setEnabled(!program.store().saved);
}

void TForm1::O1Click() {
  // A save lets the window process events while it writes; the store must not change under it.
  if (program.files().saving) return;
  const OpenOutcome outcome =
      file_flow::OpenMeasurement(program.op(), program.store(), program.settings(), Chart->view());
  // A file the dialog showed but that cannot be opened is passed over in silence.
  if (outcome.error != CsvReadError::CannotOpen) showFailure(program.op(), outcome);
  if (outcome.replaced) finishOpen();
}

void TForm1::openMeasurementFile(const QString &path) {
  if (program.files().saving) return;
  const OpenOutcome outcome =
      file_flow::OpenMeasurementFile(path, program.op(), program.store(), program.settings(), Chart->view());
  // Unlike in O1Click(), a file that cannot be opened is reported too, since here the path did not
  // come from the dialog.
  showFailure(program.op(), outcome);
  if (outcome.replaced) finishOpen();
}

void TForm1::exportRecordAs(ExportFormat format) {
  // The menu is brought up to date only when it opens, and this method is public, so the state is
  // tested again here.
  if (!O1->isEnabled()) return;
  const SaveOutcome written =
      file_flow::exportRecord(format, program.store(), program.settings(), program.op(), program.files());
  showFailure(program.op(), written);
  if (written.saved) program.op().showNotice(written.fileName + tr(" Created."));
}

// The open has already set the view's selectedChannel and cursor, checkMode, and channelCount when nothing
// was read; the window follows what the store now holds.
void TForm1::finishOpen() {
  const Recording &store = program.store();
  CHselButton->setText(QStringLiteral("CH1"));
  // With a single channel there is nothing to choose between.
  CHselButton->setEnabled(store.channelCount > 1);
  S1->setEnabled(!store.saved);
  if (store.length() > 0) {
    Info1Label->setText(infoLabelText(0, store, program.settings()));
    // Channels count from 0 here, so 1 is the second. A record with one channel empties the label,
    // or the text of the record before it would stay.
    Info2Label->setText(store.channelCount > 1 ? infoLabelText(1, store, program.settings()) : QString());
    if (!Chart->setUpScrollBar()) Chart->hideScrollBar();
  } else {
    Info1Label->clear();
    Info2Label->clear();
    Chart->hideScrollBar();
  }
  windowView->applyCheckModeLayout(false);
  // Open being enabled stands for no measurement or upload running. The call also drops the
  // overlay of the former record.
  setAnalysisAvailable(O1->isEnabled());
  SetDataPanel();
  Chart->requestRepaint();
  StatusLine->setOpenedFile(store.recordFile);
  StatusLine->refresh();  // the caption names the file now, not at the line's next tick
}

void TForm1::SetDataPanel() {
  Chart->SetDataPanel();
}

void TForm1::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  // Qt sends a show event each time the window is shown again, but the stored settings and the
  // recovery question belong to the first time only.
  if (shownOnce) return;
  shownOnce = true;
  applyStoredSettings();
  // Asked once the window is on the screen, so the question has it behind.
  QTimer::singleShot(0, this, [this] {
    if (!offerJournalRecovery(program.files().dataDir, program.op(), program.store(), program.settings(),
                              program.session().journal))
      return;
    // A recovered record has not come through the open flow, which sets the view up for
    // finishOpen(), so the view is started here.
    Chart->view().startRecord();
    finishOpen();
    // Must follow finishOpen(), which sets this action from the store's saved flag. A recovered
    // record can thus be saved in any case.
    S1->setEnabled(true);
  });
}

void TForm1::applyStoredSettings() {
  const MainWindowSettings s = settings_file::loadMainWindowSettings(Context.IniFileName);
  AveComboBox->setCurrentIndex(s.average);
  AmpComboBox->setCurrentIndex(s.amplifier);
  DataComboBox->setCurrentIndex(s.dataDisplay);
  SensorComboBox->setCurrentIndex(s.sensorDisplay);
  SetDataPanel();
  // All four values must be positive; otherwise the window keeps the size given by the
  // constructor.
  if (s.top > 0 && s.left > 0 && s.width > 0 && s.height > 0) {
    QList<QRect> screens;
    // The available geometry leaves out areas such as the taskbar.
    for (const QScreen *screen : QGuiApplication::screens()) screens << screen->availableGeometry();
    // An empty result leaves the window where it is. The size passed is the same minimum that the
    // constructor sets.
    if (const auto bounds = placeOnScreens(QRect(s.left, s.top, s.width, s.height), screens, {1024, 600}))
      setGeometry(*bounds);
  }
}

void TForm1::writeSettings() {
  MainWindowSettings s;
  // geometry() leaves out the window frame, as does the setGeometry() that restores it. Mixing in
  // frameGeometry() would shift the window by its title bar at each start.
  const QRect bounds = geometry();
  s.top = bounds.top();
  s.left = bounds.left();
  s.width = bounds.width();
  s.height = bounds.height();
  s.average = AveComboBox->currentIndex();
  s.amplifier = AmpComboBox->currentIndex();
  s.dataDisplay = DataComboBox->currentIndex();
  s.sensorDisplay = SensorComboBox->currentIndex();
  const Outcome result = settings_file::saveMainWindowSettings(Context.IniFileName, s);
  // A failed write is shown but does not stop the window from closing.
  if (!result.ok()) program.op().showError(result.message);
}

bool TForm1::FormCloseQuery() {
  return program.session().control.mayClose();
}

void TForm1::closeEvent(QCloseEvent *event) {
  // A refused close leaves the window open and the settings unwritten; they are stored only when
  // it really closes.
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  writeSettings();
  event->accept();
}
