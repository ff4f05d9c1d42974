#pragma once

#include <QString>
#include <QStringList>

// A finished run of an outside program: its exit code (-1 when it crashed, timed out or could not
// start) and what it printed.
struct ProgramRun {
  int exitCode = -1;
  QString out;
  QString err;
  QString all() const { return out + err; }
};

ProgramRun runProgram(const QString &program, const QStringList &args, int timeoutMs = 240000);
