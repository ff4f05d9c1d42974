/*
 * Runs an outside program to its end within a time limit and returns its output decoded as UTF-8.
 * The early returns leave exitCode at its default of -1.
 */
#include "support/program_run.h"

#include <QProcess>

ProgramRun runProgram(const QString &program, const QStringList &args, int timeoutMs) {
  ProgramRun result;
  QProcess process;
  process.start(program, args);
  if (!process.waitForStarted()) {
    result.err = program + QStringLiteral(" does not start (scripts/install-deps installs the tools)");
    return result;
  }
  if (!process.waitForFinished(timeoutMs)) {
    // kill() does not wait for the end, so the second wait lets the process finish before its
    // QProcess is destroyed.
    process.kill();
    process.waitForFinished();
    result.err = program + QStringLiteral(" timed out");
    return result;
  }
  result.out = QString::fromUtf8(process.readAllStandardOutput());
  result.err = QString::fromUtf8(process.readAllStandardError());
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return result;
}
