#pragma once

#include <span>

// Least-squares fit of y(t) = A − (A − m)·exp(−t/τ) with the start value m fixed and A, τ free.
struct RecoveryFit {
  bool ok = false;
  double tau = 0;        // s
  double amplitude = 0;  // A, the level the recovery approaches
  double r2 = 0;         // 1 − SSE / SST over the fitted points
};

// `t` and `y` are the same length; t in s from the release. Needs three points and a finite best
// τ inside the searched range (tenths of a millisecond to a day); otherwise ok is false.
RecoveryFit fitRecovery(std::span<const double> t, std::span<const double> y, double m);
