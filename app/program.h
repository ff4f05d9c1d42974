#pragma once

#include <memory>

#include "app/app_context.h"
#include "app/widget_operator.h"
#include "data/clock.h"

class BlePlatform;
class TForm1;
class TForm2;
class TForm3;

// The desktop program put together: the system clock, the operator's standard dialogs, the
// Bluetooth platform (the system's, or the demo's simulated sensors), the process-wide values and
// the three windows. `main` builds one; the start-up benchmark builds one the same way.
class Program {
 public:
  explicit Program(bool simulate);
  ~Program();

  TForm1 &window() { return *form1; }

 private:
  AppContext context;
  SystemClock clock;
  WidgetOperator op;
  std::unique_ptr<BlePlatform> platform;
  // Declared before the dialogs, its children, so that they are destroyed first.
  std::unique_ptr<TForm1> form1;
  std::unique_ptr<TForm2> form2;
  std::unique_ptr<TForm3> form3;
};
