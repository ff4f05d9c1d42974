#pragma once

#include <QString>
#include <vector>

#include "analysis/channel_rows.h"

// Where an occlusion test lies in a record: the cuff inflated at row `occluded`, released at row
// `released`; the recovery runs from the release to row `recoveryEnd` (the next mark or the end of
// the record).
struct OcclusionMarks {
  int occluded = 0;
  int released = 0;
  int recoveryEnd = 0;
};

// The next of `marks` (sorted rows) after `released`, or `length`.
int recoveryEndRow(const std::vector<int> &marks, int released, int length);

// A quantity's key with a text: why it has no value, or what to know about the value it has.
struct Remark {
  const char *key;
  QString text;
};

// What an occlusion does to one signal, in its unit (StO2 %, TOHb mM); times in s. A measure whose
// premise fails stays NoValue with a reason under its key; see docs/manual.md for the definitions.
struct OcclusionResponse {
  double baseline = NoValue;          // mean over the 30 s before the occlusion
  double baselineNoise = NoValue;     // sample standard deviation over the same rows
  double endOcclusion = NoValue;      // mean over the last 1 s before the release
  double upslope = NoValue;           // per s, least squares over the first 10 s of the recovery
  double hyperaemia = NoValue;        // the recovery's peak minus the baseline
  double timeToPeak = NoValue;        // from the release to the recovery's peak
  double t95 = NoValue;               // from the release until 95 % of the rise from the end of occlusion
  double hyperaemiaArea = NoValue;    // per s: the area above the baseline over the recovery
  double desaturationArea = NoValue;  // the area below the baseline during the occlusion

  std::vector<Remark> reasons;  // for the quantities without a value
  std::vector<Remark> notes;    // for values computed with less than asked

  QString reason(const char *key) const;
  QString note(const char *key) const;
};

// The occlusion on StO2 (in %) with its recovery kinetics, and the same measures on TOHb.
struct OcclusionKinetics : OcclusionResponse {
  double desatSlope = NoValue;    // %/s, least squares over the first 10 s of the occlusion
  double peak = NoValue;          // maximum in the 120 s after the release
  double peakTime = NoValue;      // s from the record's first row
  double halfRecovery = NoValue;  // s from the release
  double tau = NoValue;           // s
  double amplitude = NoValue;     // the fitted level A
  double r2 = NoValue;
  int leftOut = 0;  // rows of the test flagged for motion or out of range and left out

  OcclusionResponse tohb;
};

// A recovery fit whose r² lies below this explains too little of the recovery to give a time
// constant.
inline constexpr double FitR2Least = 0.8;

OcclusionKinetics occlusionKinetics(const ChannelRows &channel, const OcclusionMarks &marks);

// The fitted recovery at `secondsFromRelease`, for drawing the curve.
double recoveryCurve(const OcclusionKinetics &kinetics, double secondsFromRelease);
