#pragma once

#include <QStringList>

// Each command of kelvra-cli takes the arguments after its name and returns the exit status.
int runReplay(const QStringList &args);
int runSimulate(const QStringList &args);
int runInfo(const QStringList &args);
int runConvert(const QStringList &args);
int runExport(const QStringList &args);
int runRender(const QStringList &args);
int runStats(const QStringList &args);
int runEvents(const QStringList &args);
int runKinetics(const QStringList &args);
int runBreakpoint(const QStringList &args);
int runQuality(const QStringList &args);
int runRecover(const QStringList &args);
int runRecord(const QStringList &args);
int runScan(const QStringList &args);

// What a command's library (see files/on_demand_library.h) exports under the name "kelvraRunCommand":
// it takes kelvra-cli's own arguments, makes the application object the command needs and runs it.
using RunCommandFunction = int (*)(int argc, char **argv);
