/*
 * Makes synthetic forearm measurements one sample at a time. next() turns the sample number into
 * seconds and passes that time to the formula of the chosen protocol, which adds noise, has
 * moveArm() fill the motion axes and derives the detector levels. Between samples just the counter
 * and the random generator move on. Each gauss() call takes two numbers from that generator, so
 * adding, removing or reordering calls changes the noise of what follows.
 */
#include "sim/signal_model.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
constexpr double DegPerRad = 180 / std::numbers::pi;

// A rise to 1 at x = 1 and a slow fall: the hyperaemic overshoot after a cuff is released.
double bump(double x) {
  return x <= 0 ? 0 : x * std::exp(1 - x);
}

}  // namespace

SignalModel::SignalModel(uint32_t seed, SignalShape shape) : seed(seed), shape(shape) {
  restart(1000);
}

void SignalModel::restart(int interval) {
  rng.seed(seed);
  for (double &p : phase) p = uniform() * TwoPi;
  sampleNumber = 0;
  intervalMs = interval;
}

double SignalModel::uniform() {
  return static_cast<double>(rng()) / 4294967296.0;
}

// uniform() can return 0 but not 1, so 1 - uniform() lies in (0, 1] and the logarithm stays
// finite.
double SignalModel::gauss() {
  // Box-Muller on our own uniform numbers, so the values are the same with every standard library.
  const double u1 = 1.0 - uniform();
  const double u2 = uniform();
  return std::sqrt(-2 * std::log(u1)) * std::cos(TwoPi * u2);
}

SignalValues SignalModel::next() {
  const double t = static_cast<double>(sampleNumber++) * intervalMs / 1000.0;
  return shape.protocol == SignalProtocol::OcclusionTest ? occlusionTest(t) : restingArm(t);
}

SignalValues SignalModel::restingArm(double t) {
  SignalValues v;

  double sto2 =
      0.675 + 0.035 * std::sin(TwoPi * t / 900 + phase[0]) + 0.015 * std::sin(TwoPi * t / 237 + phase[1]);
  double tohb = 0.60 + 0.02 * std::sin(TwoPi * t / 700 + phase[2]);

  // Negative before the first occlusion, then folded into the current period. With the default
  // shape t = 700 gives 640, folded to 40: the second cuff has been on for 40 s.
  double since = t - shape.occlusionStartS;
  if (since >= 0 && shape.occlusionPeriodS > 0) since = std::fmod(since, shape.occlusionPeriodS);
  if (since >= 0 && since < shape.occlusionLengthS) {
    sto2 -= (sto2 - 0.40) * (1 - std::exp(-since / 40));
    tohb += 0.04 * (1 - std::exp(-since / 30));
  } else if (since >= shape.occlusionLengthS) {
    const double after = since - shape.occlusionLengthS;
    // The fall reached at the end of the cuff time, so that the recovery starts where the
    // occlusion curve stopped instead of jumping.
    const double drop = (sto2 - 0.40) * (1 - std::exp(-shape.occlusionLengthS / 40));
    sto2 += -drop * std::exp(-after / 6) + 0.07 * bump(after / 12);
    tohb += 0.04 * std::exp(-after / 8) + 0.05 * bump(after / 12);
  }
  sto2 += 0.003 * gauss();
  tohb += 0.002 * gauss();
  v.sto2 = sto2;
  v.oxhb = sto2 * tohb;
  v.dxhb = tohb - v.oxhb;
  moveArm(t, v);
  v.level1 = 24000 + 6000 * (tohb - 0.6) / 0.1 + 40 * gauss();
  v.level2 = 18000 + 8000 * (sto2 - 0.675) / 0.1 + 40 * gauss();
  return v;
}

SignalValues SignalModel::occlusionTest(double t) {
  using namespace occlusion_test;
  SignalValues v;
  const double round = std::fmod(t, RoundS);
  // Round time of the previous sample: a mark goes to the sample whose step crosses it. At 1 s,
  // sample 180 is marked (179 < 180), sample 181 is not.
  const double before = round - intervalMs / 1000.0;
  for (const double mark : MarksS) v.mark = v.mark || (before < mark && round >= mark);

  // In % and mM; a slow drift of ±0.2 % keeps the rest from being a straight line.
  double sto2 = RestPercent + 0.2 * std::sin(TwoPi * t / 300 + phase[0]);
  double tohb = 0.60 + 0.005 * std::sin(TwoPi * t / 400 + phase[2]);
  constexpr double Drop = 33, DropTau = 50;
  // 33 · (1 − e^(−3.6)) is about 32.1, so the recovery starts near 35.9 %.
  const double dropAtRelease = Drop * (1 - std::exp(-(ReleasedS - InflatedS) / DropTau));
  if (round >= InflatedS && round < ReleasedS) {
    const double a = round - InflatedS;
    sto2 -= Drop * (1 - std::exp(-a / DropTau));
    tohb += 0.03 * (1 - std::exp(-a / 30));
  } else if (round >= ReleasedS && round < RampS) {
    const double a = round - ReleasedS;
    sto2 += -dropAtRelease * std::exp(-a / 6) + 12 * bump(a / 15);
    tohb += 0.03 * std::exp(-a / 8) + 0.05 * bump(a / 12);
  } else if (round >= RampS && round < RampEndS) {
    const double a = round - RampS;
    // At round = 700 this is -0.03 · 120 - 0.15 · 40 = -9.6, giving about 58.4 %.
    sto2 += SlopeBefore * std::min(a, BreakpointS - RampS) + SlopeAfter * std::max(0.0, round - BreakpointS);
  } else if (round >= RampEndS) {
    // Positive, as both slopes are negative: 3.6 + 18 = 21.6 points, which then fade with a time
    // constant of 15 s.
    const double fall = -SlopeBefore * (BreakpointS - RampS) - SlopeAfter * (RampEndS - BreakpointS);
    sto2 -= fall * std::exp(-(round - RampEndS) / 15);
  }
  sto2 += 0.3 * gauss();
  tohb += 0.002 * gauss();

  // Has to come before the knocks: it assigns acc[2], and they add to it.
  moveArm(t, v);
  for (const Knock &knock : Knocks) {
    if (round < knock.fromS || round >= knock.toS) continue;
    v.acc[2] += 1.0 + 0.3 * std::sin(TwoPi * 3 * round);
    sto2 += 6;
  }
  v.sto2 = sto2 / 100;
  v.oxhb = v.sto2 * tohb;
  v.dxhb = tohb - v.oxhb;
  v.level1 = 24000 + 6000 * (tohb - 0.6) / 0.1 + 40 * gauss();
  v.level2 = 18000 + 8000 * (v.sto2 - 0.675) / 0.1 + 40 * gauss();
  return v;
}

// The arm tilts slowly and sways a little; gravity turns with it.
void SignalModel::moveArm(double t, SignalValues &v) {
  const double w1 = TwoPi / 45, w2 = TwoPi / 7.3, w3 = TwoPi / 60;
  const double pitch = 0.3 * std::sin(w1 * t + phase[3]) + 0.1 * std::sin(w2 * t + phase[4]);
  const double roll = 0.2 * std::sin(w3 * t + phase[5]);
  // The rates are the exact derivatives of the two angles, so gyroscope and accelerometer describe
  // the same movement.
  const double pitchRate = 0.3 * w1 * std::cos(w1 * t + phase[3]) + 0.1 * w2 * std::cos(w2 * t + phase[4]);
  const double rollRate = 0.2 * w3 * std::cos(w3 * t + phase[5]);
  v.acc[0] = std::sin(pitch) + 0.01 * gauss();
  v.acc[1] = -std::sin(roll) * std::cos(pitch) + 0.01 * gauss();
  v.acc[2] = std::cos(roll) * std::cos(pitch) + 0.01 * gauss();
  v.gyr[0] = rollRate * DegPerRad + 0.5 * gauss();
  v.gyr[1] = pitchRate * DegPerRad + 0.5 * gauss();
  v.gyr[2] = 2 * std::sin(TwoPi * t / 13 + phase[0]) + 0.5 * gauss();
}
