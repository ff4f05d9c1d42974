#pragma once

#include <QString>
#include <vector>

#include "analysis/channel_rows.h"

// What an arterial occlusion shows on StO2 (in %); times in s. A quantity that cannot be computed
// stays NoValue and gets a reason under its name.
struct OcclusionKinetics {
  double baseline = NoValue;      // mean over the 30 s before the occlusion
  double desatSlope = NoValue;    // %/s, least squares over the first 10 s of the occlusion
  double endOcclusion = NoValue;  // mean over the last 1 s before the release
  double peak = NoValue;          // maximum in the 120 s after the release
  double peakTime = NoValue;      // s from the record's first row
  double halfRecovery = NoValue;  // s from the release
  double tau = NoValue;           // s
  double amplitude = NoValue;     // the fitted level A
  double r2 = NoValue;

  struct Reason {
    const char *key;
    QString text;
  };
  std::vector<Reason> reasons;
};

// The occlusion from row `occluded` (cuff inflated) to row `released`.
OcclusionKinetics occlusionKinetics(const ChannelRows &channel, int occluded, int released);

// The fitted recovery at `secondsFromRelease`, for drawing the curve.
double recoveryCurve(const OcclusionKinetics &kinetics, double secondsFromRelease);
