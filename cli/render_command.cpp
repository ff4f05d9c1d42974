#include <cstdio>

#include "cli/commands.h"

int runRender(const QStringList &) {
  std::fputs("kelvra-cli render: not available in this build\n", stderr);
  return 2;
}
