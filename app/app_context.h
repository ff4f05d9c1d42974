#pragma once

#include <QString>

// The main window's own files: set by the window at start-up, or by a test before it is made.
struct AppContext {
  QString IniFileName;  // settings file; beside the executable unless set before the window is made
  QString AppDir;       // working directory at start-up
};
