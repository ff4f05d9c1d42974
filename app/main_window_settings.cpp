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

void MainWindow::applyStoredSettings() {
  const MainWindowSettings s = settings_file::loadMainWindowSettings(context.iniFileName);
  averageBox->setCurrentIndex(s.Average);
  scalingBox->setCurrentIndex(s.Amplifier);
  quantityBox->setCurrentIndex(s.DataDisp);
  motionBox->setCurrentIndex(s.SensorDisp);
  styleReadouts();
  if (s.Top > 0 && s.Left > 0 && s.Width > 0 && s.Height > 0) {
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens()) screens << screen->availableGeometry();
    if (const auto bounds = placeOnScreens(QRect(s.Left, s.Top, s.Width, s.Height), screens, {1024, 600}))
      setGeometry(*bounds);
  }
}

void MainWindow::writeSettings() {
  MainWindowSettings s;
  const QRect bounds = geometry();
  s.Top = bounds.top();
  s.Left = bounds.left();
  s.Width = bounds.width();
  s.Height = bounds.height();
  s.Average = averageBox->currentIndex();
  s.Amplifier = scalingBox->currentIndex();
  s.DataDisp = quantityBox->currentIndex();
  s.SensorDisp = motionBox->currentIndex();
  const Outcome result = settings_file::saveMainWindowSettings(context.iniFileName, s);
  if (!result.ok()) program.op().showError(result.message);
}

bool MainWindow::mayClose() {
  return program.session().control.FormCloseQuery();
}

void MainWindow::closeEvent(QCloseEvent *event) {
  if (!mayClose()) {
    event->ignore();
    return;
  }
  writeSettings();
  event->accept();
}
