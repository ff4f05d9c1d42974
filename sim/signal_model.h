#pragma once

#include <cstdint>
#include <random>

// What a sensor on a resting forearm measures, one sample at a time: StO2 between about 60 and
// 75 % with a slow drift, total haemoglobin around 0.6 mM, a cuff occlusion now and then (StO2
// falls, then overshoots on release and recovers), and the small movements of the arm on the
// accelerometer and gyroscope. The values depend only on the seed and the sample number.
struct SignalShape {
  double occlusionStartS = 60;  // first occlusion, seconds after the start
  double occlusionLengthS = 90;
  double occlusionPeriodS = 600;  // 0: only one occlusion
};

struct SignalValues {
  double sto2 = 0;            // fraction 0..1
  double oxhb = 0;            // mM
  double dxhb = 0;            // mM
  double acc[3] = {0, 0, 0};  // G
  double gyr[3] = {0, 0, 0};  // deg/s
  // Raw detector levels of the sensor check.
  double level1 = 0;
  double level2 = 0;
};

class SignalModel {
 public:
  explicit SignalModel(uint32_t seed = 1, SignalShape shape = {});
  // Starts again at sample 0 with this interval between samples.
  void restart(int intervalMs);
  // The values of the next sample.
  SignalValues next();

 private:
  double uniform();
  double gauss();

  uint32_t seed;
  SignalShape shape;
  std::mt19937 rng;
  double phase[6] = {};
  long long sampleNumber = 0;
  int intervalMs = 1000;
};
