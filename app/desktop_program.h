#pragma once

#include <memory>

#include "app/app_context.h"
#include "app/widget_operator.h"
#include "data/clock.h"

class BlePlatform;
class Program;
class MainWindow;
class ConnectionDialog;

// The desktop program: the system clock, the operator's standard dialogs, the Bluetooth platform
// (the system's, or the demo's simulated sensors), the program over them, the main window and the
// Connection Settings dialog (each dialog made when first asked for).
// `main` builds one; the start-up benchmark builds one the same way.
class DesktopProgram {
 public:
  explicit DesktopProgram(bool simulate);
  ~DesktopProgram();

  MainWindow &window() { return *mainWindow; }

 private:
  AppContext context;
  SystemClock clock;
  WidgetOperator op;
  std::unique_ptr<BlePlatform> platform;
  std::unique_ptr<Program> program;  // after the platform, whose events it takes
  // Declared before the dialog, its child, so that the dialog is destroyed first.
  std::unique_ptr<MainWindow> mainWindow;
  std::unique_ptr<ConnectionDialog> connectionDialog;
};
