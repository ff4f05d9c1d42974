#pragma once

#include <cstdint>
#include <random>

// What a sensor on a forearm measures, one sample at a time, and the small movements of the arm on
// the accelerometer and gyroscope. The values depend only on the seed and the sample number.
//
// RestingArm: StO2 between about 60 and 75 % with a slow drift, total haemoglobin around 0.6 mM, a
// cuff occlusion now and then (StO2 falls, then overshoots on release and recovers).
//
// OcclusionTest, the demo's protocol, repeated every 900 s (times from the start of each round):
// - 0–180 s rest: StO2 about 68 %, TOHb about 0.60 mM; a knock on the arm at 160 s for 2 s;
// - 180 s the cuff is inflated (marked): StO2 falls towards 35 % (68 − 33·(1 − e^(−t/50))), TOHb
//   rises by 0.03 mM;
// - 360 s released (marked): StO2 comes back with a hyperaemic overshoot of about 10 % some 20 s
//   after the release, then settles to rest;
// - 540 s a ramp begins (marked): StO2 falls 0.03 %/s, from 660 s (the breakpoint, not marked)
//   0.15 %/s; another knock at 600 s for 1.5 s;
// - 780 s the ramp ends (marked): StO2 returns to rest.
// A knock adds about 1 G to the accelerometer and 6 % to StO2 while it lasts. A marked sample
// carries the sensor's event mark, as if its button had been pressed.
enum class SignalProtocol { RestingArm, OcclusionTest };

struct SignalShape {
  SignalProtocol protocol = SignalProtocol::RestingArm;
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
  bool mark = false;  // a phase of the protocol begins with this sample
};

// The OcclusionTest protocol's times, in s from the start of a round.
namespace occlusion_test {
inline constexpr double RoundS = 900;
inline constexpr double InflatedS = 180;
inline constexpr double ReleasedS = 360;
inline constexpr double RampS = 540;
inline constexpr double BreakpointS = 660;
inline constexpr double RampEndS = 780;
inline constexpr double MarksS[] = {InflatedS, ReleasedS, RampS, RampEndS};
inline constexpr double RestPercent = 68;
inline constexpr double SlopeBefore = -0.03, SlopeAfter = -0.15;  // %/s on the ramp
struct Knock {
  double fromS, toS;
};
inline constexpr Knock Knocks[] = {{160, 162}, {600, 601.5}};
}  // namespace occlusion_test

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
  SignalValues restingArm(double t);
  SignalValues occlusionTest(double t);
  void moveArm(double t, SignalValues &v);

  uint32_t seed;
  SignalShape shape;
  std::mt19937 rng;
  double phase[6] = {};
  long long sampleNumber = 0;
  int intervalMs = 1000;
};
