#pragma once

#include <QString>

// The main window's own files: set by the window at start-up, or by a test before it is made.
struct AppContext {
  QString iniFileName;  // settings file; beside the executable unless set before the window is made
  QString appDir;       // working directory at start-up
};
