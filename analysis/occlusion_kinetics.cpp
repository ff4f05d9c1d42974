#include "analysis/occlusion_kinetics.h"

#include <algorithm>
#include <cmath>

#include "analysis/recovery_fit.h"

namespace {

constexpr double BaselineSeconds = 30;
constexpr double SlopeSeconds = 10;
constexpr double EndSeconds = 1;
constexpr double PeakSeconds = 120;

double sto2(const ChannelRows &channel, int row) {
  return channel.value(row, Signal::StO2);
}

double meanOver(const ChannelRows &channel, int from, int to) {
  double sum = 0;
  int n = 0;
  for (int row = std::max(from, 0); row < to; ++row)
    if (channel.usable(row)) sum += sto2(channel, row), ++n;
  return n > 0 ? sum / n : NoValue;
}

double slopeOver(const ChannelRows &channel, int from, int to) {
  double st = 0, sy = 0, stt = 0, sty = 0;
  int n = 0;
  for (int row = from; row < to; ++row) {
    if (!channel.usable(row)) continue;
    const double t = (row - from) * channel.rowSeconds;
    const double y = sto2(channel, row);
    st += t, sy += y, stt += t * t, sty += t * y, ++n;
  }
  const double d = n * stt - st * st;
  return n >= 2 && d > 0 ? (n * sty - st * sy) / d : NoValue;
}

}  // namespace

OcclusionKinetics occlusionKinetics(const ChannelRows &channel, int occluded, int released) {
  OcclusionKinetics k;
  const auto because = [&k](const char *key, const char *text) {
    k.reasons.push_back({key, QString::fromLatin1(text)});
  };
  const int end = channel.count;

  k.baseline = meanOver(channel, occluded - channel.rowsIn(BaselineSeconds), occluded);
  if (std::isnan(k.baseline)) because("baseline", "no samples in the 30 s before the occlusion");

  k.desatSlope =
      slopeOver(channel, occluded, std::min({occluded + channel.rowsIn(SlopeSeconds), released, end}));
  if (std::isnan(k.desatSlope))
    because("desatSlope", "fewer than two samples in the first 10 s of the occlusion");

  k.endOcclusion = meanOver(channel, std::max(occluded, released - channel.rowsIn(EndSeconds)), released);
  if (std::isnan(k.endOcclusion)) because("endOcclusion", "no samples in the last 1 s before the release");

  int peakRow = -1;
  const int peakEnd = std::min(released + channel.rowsIn(PeakSeconds), end);
  for (int row = released; row < peakEnd; ++row)
    if (channel.usable(row) && (peakRow < 0 || sto2(channel, row) > sto2(channel, peakRow))) peakRow = row;
  if (peakRow >= 0) {
    k.peak = sto2(channel, peakRow);
    k.peakTime = channel.time(peakRow);
  } else {
    because("peak", "no samples in the 120 s after the release");
    because("peakTime", "no samples in the 120 s after the release");
  }

  if (std::isnan(k.baseline) || std::isnan(k.endOcclusion)) {
    because("halfRecovery", "needs the baseline and the end-occlusion value");
  } else {
    const double level = k.endOcclusion + 0.5 * (k.baseline - k.endOcclusion);
    int previous = -1;
    for (int row = released - 1; row >= 0 && previous < 0; --row)
      if (channel.usable(row)) previous = row;
    for (int row = released; row < end && std::isnan(k.halfRecovery); ++row) {
      if (!channel.usable(row)) continue;
      const double y = sto2(channel, row);
      if (y >= level) {
        double t = channel.time(row);
        if (previous >= 0 && y > sto2(channel, previous)) {
          const double y0 = sto2(channel, previous);
          t = channel.time(previous) + (level - y0) / (y - y0) * (channel.time(row) - channel.time(previous));
        }
        k.halfRecovery = std::max(0.0, t - channel.time(released));
      }
      previous = row;
    }
    if (std::isnan(k.halfRecovery)) because("halfRecovery", "StO2 never reached the half-recovery level");
  }

  const char *const fitKeys[] = {"tau", "amplitude", "r2"};
  if (std::isnan(k.endOcclusion) || peakRow < 0) {
    for (const char *key : fitKeys) because(key, "needs the end-occlusion value and the peak");
    return k;
  }
  std::vector<double> t, y;
  t.reserve(static_cast<size_t>(peakRow - released + 1));
  y.reserve(t.capacity());
  for (int row = released; row <= peakRow; ++row) {
    if (!channel.usable(row)) continue;
    t.push_back((row - released) * channel.rowSeconds);
    y.push_back(sto2(channel, row));
  }
  const RecoveryFit fit = fitRecovery(t, y, k.endOcclusion);
  if (fit.ok) {
    k.tau = fit.tau;
    k.amplitude = fit.amplitude;
    k.r2 = fit.r2;
  } else {
    const char *why = t.size() < 3 ? "fewer than three samples from the release to the peak"
                                   : "the recovery does not follow an exponential";
    for (const char *key : fitKeys) because(key, why);
  }
  return k;
}

double recoveryCurve(const OcclusionKinetics &k, double secondsFromRelease) {
  return k.amplitude - (k.amplitude - k.endOcclusion) * std::exp(-secondsFromRelease / k.tau);
}
