#include "analysis/recovery_fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

constexpr double LogTauMin = -9.2;  // ln(1e-4 s)
constexpr double LogTauMax = 11.4;  // ln(about a day)
constexpr int GridSteps = 400;

// For a fixed τ the model is linear in B = A − m: y − m = B·(1 − exp(−t/τ)). With B at its least-
// squares value, the sum of squared residuals is Σ(y − m)² − (Σg·(y − m))² / Σg², which takes one
// pass over the points per τ. `syy` is Σ(y − m)².
double residual(std::span<const double> t, std::span<const double> y, double m, double tau, double syy,
                double *b) {
  double gg = 0, gy = 0;
  const double rate = 1 / tau;
  for (size_t i = 0; i < t.size(); ++i) {
    const double g = -std::expm1(-t[i] * rate);
    gg += g * g;
    gy += g * (y[i] - m);
  }
  if (b != nullptr) *b = gg > 0 ? gy / gg : 0;
  return gg > 0 ? std::max(0.0, syy - gy * gy / gg) : syy;
}

}  // namespace

RecoveryFit fitRecovery(std::span<const double> t, std::span<const double> y, double m) {
  RecoveryFit fit;
  if (t.size() < 3 || t.size() != y.size()) return fit;
  double syy = 0;
  for (const double v : y) syy += (v - m) * (v - m);
  const auto sse = [&](double logTau) { return residual(t, y, m, std::exp(logTau), syy, nullptr); };

  // A coarse scan over log τ finds the valley (the residual can have flat shoulders a local search
  // would stop on), then a golden-section search narrows it down.
  constexpr double step = (LogTauMax - LogTauMin) / GridSteps;
  int best = 0;
  double bestValue = sse(LogTauMin);
  for (int i = 1; i <= GridSteps; ++i) {
    const double value = sse(LogTauMin + i * step);
    if (value < bestValue) bestValue = value, best = i;
  }
  if (best == 0 || best == GridSteps) return fit;  // no minimum inside the range

  constexpr double golden = 0.6180339887498949;
  double lo = LogTauMin + (best - 1) * step;
  double hi = LogTauMin + (best + 1) * step;
  double x1 = hi - golden * (hi - lo), x2 = lo + golden * (hi - lo);
  double f1 = sse(x1), f2 = sse(x2);
  while (hi - lo > 1e-12) {
    if (f1 < f2) {
      hi = x2, x2 = x1, f2 = f1;
      x1 = hi - golden * (hi - lo), f1 = sse(x1);
    } else {
      lo = x1, x1 = x2, f1 = f2;
      x2 = lo + golden * (hi - lo), f2 = sse(x2);
    }
  }
  fit.tau = std::exp((lo + hi) / 2);
  double b = 0;
  const double sseBest = residual(t, y, m, fit.tau, syy, &b);
  fit.amplitude = m + b;

  double mean = 0;
  for (const double v : y) mean += v;
  mean /= static_cast<double>(y.size());
  double sst = 0;
  for (const double v : y) sst += (v - mean) * (v - mean);
  fit.r2 = sst > 0 ? 1 - sseBest / sst : NAN;
  fit.ok = std::isfinite(fit.tau) && std::isfinite(fit.amplitude);
  return fit;
}
