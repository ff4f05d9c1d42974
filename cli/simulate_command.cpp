#include <cstdio>

#include "cli/commands.h"

int runSimulate(const QStringList &) {
  std::fputs("kelvra-cli simulate: not available in this build\n", stderr);
  return 2;
}
