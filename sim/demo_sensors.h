#pragma once

#include <memory>

#include "data/date_time.h"
#include "sim/simulated_platform.h"

// The sensors of the demo mode, all paired: two idle ones ("230415-101", "230415-102") that measure
// the occlusion test of sim/signal_model.h once started, one that
// recorded on its own for an hour at one sample per second and has stopped, so its log can be
// uploaded ("230415-103"), and one that is recording on its own right now ("230415-104"; the
// Monitoring tab shows it, the connection dialog does not offer it). `now` sets the sensors'
// clocks and the time the stored log was recorded; the measured values do not depend on it.
// `seed` picks the sensors' values: sensor k of the demo (1..4) gets seed * 10 + k.
inline constexpr uint32_t DemoSeed = 10;
void addDemoSensors(SimulatedPlatform &platform, DateTime now, uint32_t seed = DemoSeed);
std::unique_ptr<SimulatedPlatform> makeDemoPlatform(DateTime now, uint32_t seed = DemoSeed);

inline constexpr char DemoIdleSerial1[] = "230415-101";
inline constexpr char DemoIdleSerial2[] = "230415-102";
inline constexpr char DemoLogSerial[] = "230415-103";
inline constexpr char DemoMeasuringSerial[] = "230415-104";
inline constexpr int DemoLogRecords = 3600;
