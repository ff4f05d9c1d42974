#pragma once

#include <QString>
#include <QStringList>

struct StartOptions {
  bool simulate = false;  // --simulate: the demo's simulated sensors instead of the system's Bluetooth
  QString language;       // --lang en|ja; empty: the system's language
  QString file;           // a measurement file to open at the start; empty: none
};

// True when the arguments ask only for text (--help, --version), which needs no display.
bool asksOnlyForText(int argc, char **argv);

// Reads the program's options from its arguments (the program's name first). --help, --version and a
// bad option print their text and end the process here, as command-line programs do.
StartOptions readStartOptions(const QStringList &arguments);
