/*
 * Puts the desktop program together: a Bluetooth platform, the Program over it and the main
 * window, joined by an operator that learns of its window only once that exists.
 */
#include "app/desktop_program.h"

#include "app/main_window.h"
#include "ble/system_ble_platform.h"
#include "control/program.h"
#include "dialogs/connection_dialog.h"
#include "sim/demo_sensors.h"

namespace {

std::unique_ptr<BlePlatform> makePlatform(bool simulate) {
  if (simulate) return makeDemoPlatform(nowDateTime());
  return std::make_unique<SystemBlePlatform>();
}

}  // namespace

DesktopProgram::DesktopProgram(bool simulate)
    : platform(makePlatform(simulate)), program(std::make_unique<Program>(platform.get(), clock, op)) {
  mainWindow = std::make_unique<MainWindow>(*program, context);
  op.setWindow(mainWindow.get());
  if (simulate) mainWindow->setWindowTitle(mainWindow->windowTitle() + QObject::tr(" - simulated sensors"));
  // Made when a scan first asks for it, not at every start.
  mainWindow->setConnectionDialog([this] {
    connectionDialog = std::make_unique<ConnectionDialog>(op, mainWindow.get());
    return connectionDialog.get();
  });
}

// Defined here because the std::unique_ptr members need their types complete when they are
// destroyed.
DesktopProgram::~DesktopProgram() = default;
