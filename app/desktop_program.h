#pragma once

#include <memory>

#include "app/app_context.h"
#include "app/widget_operator.h"
#include "data/clock.h"

class BlePlatform;
class Program;
class TForm1;
class TForm3;

// The desktop program: the system clock, the operator's standard dialogs, the Bluetooth platform
// (the system's, or the demo's simulated sensors), the program over them, the main window and the
// Connection Settings dialog (each dialog made when first asked for).
// `main` builds one; the start-up benchmark builds one the same way.
class DesktopProgram {
 public:
  explicit DesktopProgram(bool simulate);
  ~DesktopProgram();

  TForm1 &window() { return *form1; }

 private:
  AppContext context;
  SystemClock clock;
  WidgetOperator op;
  std::unique_ptr<BlePlatform> platform;
  std::unique_ptr<Program> program;  // after the platform, whose events it takes
  // Declared before the dialog, its child, so that the dialog is destroyed first.
  std::unique_ptr<TForm1> form1;
  std::unique_ptr<TForm3> form3;
};
