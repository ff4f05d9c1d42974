#include <cstdio>

#include "cli/commands.h"

int runReplay(const QStringList &) {
  std::fputs("kelvra-cli replay: not available in this build\n", stderr);
  return 2;
}
