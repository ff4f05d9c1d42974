#include "sim/demo_sensors.h"

#include "data/acquisition.h"

namespace {

SimSensorConfig demoSensor(const char *serial, uint32_t seed, double volts, DateTime clock) {
  SimSensorConfig config;
  config.serial = QString::fromLatin1(serial);
  config.seed = seed;
  config.batteryVolts = volts;
  config.clock = clock;
  return config;
}

// The sensors a newcomer connects to measure the occlusion test, so the Analysis tab has something
// to show.
SimSensorConfig demoTestSensor(const char *serial, uint32_t seed, double volts, DateTime clock) {
  SimSensorConfig config = demoSensor(serial, seed, volts, clock);
  config.shape.protocol = SignalProtocol::OcclusionTest;
  return config;
}

}  // namespace

void addDemoSensors(SimulatedPlatform &platform, DateTime now, uint32_t seed) {
  platform.addSensor(demoSensor(DemoIdleSerial1, seed * 10 + 1, 3.05, now));
  platform.addSensor(demoSensor(DemoIdleSerial2, seed * 10 + 2, 2.95, now));

  SimSensor &logged = platform.addSensor(demoSensor(DemoLogSerial, seed * 10 + 3, 2.80, now));
  SimCommand settings;
  settings.rateIndex = 4;  // one sample per second
  settings.thickness = ThickDefault;
  settings.accRange = 0;
  settings.gyroRange = 4;
  // Recorded from an hour and a half ago, for an hour.
  logged.fillLog(DemoLogRecords, settings, addMilliseconds(now, -90LL * 60 * 1000));

  SimSensorConfig measuring = demoSensor(DemoMeasuringSerial, seed * 10 + 4, 2.58, now);
  measuring.recordSeconds = 8 * 3600;
  platform.addSensor(measuring).command("SS4,030,04,000");
}

std::unique_ptr<SimulatedPlatform> makeDemoPlatform(DateTime now, uint32_t seed) {
  auto platform = std::make_unique<SimulatedPlatform>();
  addDemoSensors(*platform, now, seed);
  return platform;
}
