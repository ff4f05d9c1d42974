/*
 * Chooses the platform a command runs on; `seed` matters only when simulating.
 */
#include "cli/cli_platform.h"

#include "ble/system_ble_platform.h"

std::unique_ptr<BlePlatform> makeCliPlatform(bool simulate, uint32_t seed) {
  if (simulate) return makeDemoPlatform(nowDateTime(), seed);
  return std::make_unique<SystemBlePlatform>();
}
