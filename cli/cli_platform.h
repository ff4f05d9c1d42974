#pragma once

#include <cstdint>
#include <memory>

#include "ble/ble_platform.h"
#include "sim/demo_sensors.h"

// The system's Bluetooth, or with `simulate` the demo's simulated sensors in real time, as the
// program chooses them in main.
std::unique_ptr<BlePlatform> makeCliPlatform(bool simulate, uint32_t seed = DemoSeed);
