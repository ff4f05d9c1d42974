#include <cstdio>

#include "cli/commands.h"

int runConvert(const QStringList &) {
  std::fputs("kelvra-cli convert: not available in this build\n", stderr);
  return 2;
}
