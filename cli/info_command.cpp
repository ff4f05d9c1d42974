#include <cstdio>

#include "cli/commands.h"

int runInfo(const QStringList &) {
  std::fputs("kelvra-cli info: not available in this build\n", stderr);
  return 2;
}
