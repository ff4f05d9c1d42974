// The main window's settings: its placement and display choices from the settings file at the
// first show, back to it when the window closes.
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>

#include "app/app_context.h"
#include "app/main_window.h"
#include "app/window_placement.h"
#include "control/measurement_session.h"
#include "control/program.h"
#include "files/settings/settings_file.h"
#include "ui/operator.h"

// The display choices are put in the boxes first and the read-outs styled after them; the
// placement comes last and may be left out.
void MainWindow::applyStoredSettings() {
  const MainWindowSettings s = settings_file::loadMainWindowSettings(context.iniFileName);
  averageBox->setCurrentIndex(s.average);
  scalingBox->setCurrentIndex(s.amplifier);
  quantityBox->setCurrentIndex(s.dataDisplay);
  motionBox->setCurrentIndex(s.sensorDisplay);
  styleReadouts();
  // With any of the four values at zero or below, the window keeps the geometry it already has.
  if (s.top > 0 && s.left > 0 && s.width > 0 && s.height > 0) {
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens()) screens << screen->availableGeometry();
    // A placement comes back as an optional: without a value the window stays where it is. The
    // rectangles passed in are the screens' available areas, which leave out task bars and docks.
    if (const auto bounds = placeOnScreens(QRect(s.left, s.top, s.width, s.height), screens, {1024, 600}))
      setGeometry(*bounds);
  }
}

void MainWindow::writeSettings() {
  MainWindowSettings s;
  // geometry() leaves out the window frame, as setGeometry() does at the next start, so a window
  // saved and restored does not creep by the frame's size.
  const QRect bounds = geometry();
  s.top = bounds.top();
  s.left = bounds.left();
  s.width = bounds.width();
  s.height = bounds.height();
  s.average = averageBox->currentIndex();
  s.amplifier = scalingBox->currentIndex();
  s.dataDisplay = quantityBox->currentIndex();
  s.sensorDisplay = motionBox->currentIndex();
  // A failed write is reported but does not keep the window open: closeEvent accepts the event
  // after this returns.
  const Outcome result = settings_file::saveMainWindowSettings(context.iniFileName, s);
  if (!result.ok()) program.op().showError(result.message);
}

bool MainWindow::mayClose() {
  return program.session().control.mayClose();
}

void MainWindow::closeEvent(QCloseEvent *event) {
  // A refused close ends here, before anything is written to the settings file.
  if (!mayClose()) {
    event->ignore();
    return;
  }
  writeSettings();
  event->accept();
}
