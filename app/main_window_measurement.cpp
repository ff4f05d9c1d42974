// The main window's part in a measurement and an upload: it forwards its buttons to measurement
// control and hands the Connection Settings dialog the operator's choices to start with.
#include <QAction>
#include <QMenu>
#include <QPushButton>

#include "app/app_context.h"
#include "app/live_status_line.h"
#include "app/main_window.h"
#include "app/main_window_view.h"
#include "control/measurement_session.h"
#include "control/program.h"
#include "dialogs/connection_dialog.h"
#include "view/chart_controller.h"

// Only stores the function; ensureConnectionDialog calls it later and uses the result at once, so
// it must return a dialog. Once a dialog exists, setting another function no longer has an effect.
void MainWindow::setConnectionDialog(std::function<ConnectionDialog *()> make) {
  makeConnectionDialog = std::move(make);
}

// Returns the one dialog, making it on the first call that finds a function stored. Before
// setConnectionDialog has been called the result is null.
ConnectionDialog *MainWindow::ensureConnectionDialog() {
  if (connectionDialog || !makeConnectionDialog) return connectionDialog;
  connectionDialog = makeConnectionDialog();
  connectionDialog->setIniFileName(context.iniFileName);
  connectionDialog->setActions(&program.session().control);
  return connectionDialog;
}

// Runs after the widgets, menus, chart and liveStatus are built, because it connects or calls them
// directly.
void MainWindow::wireSession() {
  windowView = std::make_unique<MainWindowView>(*this);
  MeasurementSession &session = program.session();
  // windowView is created above first, since this lambda dereferences it on every change of the
  // screen state.
  connect(&session.screen, &MeasurementScreenState::changed, this,
          [this](const MeasurementScreen &screen) { windowView->apply(screen); });
  connect(&session.screen, &MeasurementScreenState::repaintRequested, chart,
          &ChartController::requestRepaint);
  session.journal.setFolder(program.files().dataDir);
  liveStatus->setLinks(&session.links);

  connect(startButton, &QPushButton::clicked, this, &MainWindow::toggleMeasurement);
  connect(eventButton, &QPushButton::clicked, this, &MainWindow::markEvent);
  connect(uploadPanelButton, &QPushButton::clicked, this, &MainWindow::stopOrCloseUpload);
  connect(saveAction, &QAction::triggered, this, &MainWindow::save);
  connect(openAction, &QAction::triggered, this, &MainWindow::open);
  const std::pair<QAction *, ExportFormat> exportActions[] = {{exportSnirfAction, ExportFormat::Snirf},
                                                              {exportEdfAction, ExportFormat::Edf},
                                                              {exportFitAction, ExportFormat::Fit}};
  // The format is captured by value: the array is gone by the time an action is triggered.
  for (const auto &[action, format] : exportActions)
    connect(action, &QAction::triggered, this, [this, format] { exportRecordAs(format); });
  // Runs offerExports just before each opening of the File menu.
  connect(fileMenu, &QMenu::aboutToShow, this, &MainWindow::offerExports);
}

// The program settles what the press means; startRole is not consulted here.
void MainWindow::toggleMeasurement() {
  program.pressStart();
}

void MainWindow::markEvent() {
  program.session().control.markEvent();
}

// Makes the same call whether the button stands for Cancel or OK.
void MainWindow::stopOrCloseUpload() {
  program.session().upload.acknowledgeUpload();
}
