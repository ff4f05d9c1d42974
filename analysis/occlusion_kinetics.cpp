/*
 * Measures how StO2 and TOHb respond to an occlusion and fits the recovery of StO2 after the
 * release. response computes the measures both signals share and returns the premises that failed;
 * occlusionKinetics runs it for each signal, then uses the StO2 premises to decide whether the
 * slope, half-recovery and fit make sense. A measure that cannot be computed stays NoValue and
 * gets a reason under its key, which is later looked up by that key. The order matters: the
 * baseline and end-of-occlusion values must exist before the levels and the fit that build on
 * them.
 */
#include "analysis/occlusion_kinetics.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

#include "analysis/recovery_fit.h"

namespace {

// The texts of the reasons and notes; a context of their own, so that lupdate finds them.
struct Kinetics {
  Q_DECLARE_TR_FUNCTIONS(Kinetics)
};

constexpr double BaselineSeconds = 30;
constexpr double SlopeSeconds = 10;
constexpr double EndSeconds = 1;
constexpr double PeakSeconds = 120;

// The keys that lose their value together when a premise fails. The recovery list omits
// desaturationArea, which is already computed by the time the rise after the release is tested.
constexpr const char *ResponseKeys[] = {"upslope", "hyperaemia",     "timeToPeak",
                                        "t95",     "hyperaemiaArea", "desaturationArea"};
constexpr const char *RecoveryKeys[] = {"upslope", "hyperaemia", "timeToPeak", "t95", "hyperaemiaArea"};
constexpr const char *FitKeys[] = {"tau", "amplitude", "r2"};

QString number(double value) {
  return QString::number(value, 'g', 4);
}

// The first remark with the key wins; an empty text means there is none.
QString find(const std::vector<Remark> &remarks, const char *key) {
  for (const Remark &r : remarks)
    if (qstrcmp(r.key, key) == 0) return r.text;
  return {};
}

void because(OcclusionResponse &r, const char *key, const QString &why) {
  r.reasons.push_back({key, why});
}

template <size_t N>
void because(OcclusionResponse &r, const char *const (&keys)[N], const QString &why) {
  for (const char *key : keys) because(r, key, why);
}

struct Moments {
  int n = 0;
  double mean = NoValue;
  double sd = NoValue;  // 0 for a single row
};

Moments momentsOver(const ChannelRows &channel, Signal signal, int from, int to) {
  double first = 0, sum = 0, sumSq = 0;
  Moments m;
  for (int row = std::max(from, 0); row < to; ++row) {
    if (!channel.usable(row)) continue;
    const double v = channel.value(row, signal);
    if (m.n++ == 0) first = v;
    sum += v - first, sumSq += (v - first) * (v - first);
  }
  if (m.n == 0) return m;
  m.mean = first + sum / m.n;
  // A single row gives 0 rather than NoValue because response uses this as its noise threshold,
  // and every comparison against NaN would be false.
  m.sd = m.n > 1 ? std::sqrt(std::max(0.0, (sumSq - sum * sum / m.n) / (m.n - 1))) : 0.0;
  return m;
}

// Least-squares slope over the usable rows in [from, to), per s; NoValue below two rows.
double slopeOver(const ChannelRows &channel, Signal signal, int from, int to) {
  double st = 0, sy = 0, stt = 0, sty = 0;
  int n = 0;
  for (int row = std::max(from, 0); row < to; ++row) {
    if (!channel.usable(row)) continue;
    const double t = (row - from) * channel.rowSeconds;
    const double y = channel.value(row, signal);
    st += t, sy += y, stt += t * t, sty += t * y, ++n;
  }
  const double d = n * stt - st * st;
  // Values 50, 51, 52 at 0, 0.1 and 0.2 s give d = 3 · 0.05 − 0.09 = 0.06 and a numerator of 46.5
  // − 45.9 = 0.6, so 10 per s.
  return n >= 2 && d > 0 ? (n * sty - st * sy) / d : NoValue;
}

// The first usable row in [from, to) holding the maximum; -1 when there is none.
int peakRow(const ChannelRows &channel, Signal signal, int from, int to) {
  int peak = -1;
  for (int row = std::max(from, 0); row < to; ++row)
    if (channel.usable(row) && (peak < 0 || channel.value(row, signal) > channel.value(peak, signal)))
      peak = row;
  return peak;
}

// s from `released` until the signal first reaches `level` in [released, to), interpolated between
// that row and the usable row before it (which may lie before the release) when the signal rises
// between them; NoValue when it never does.
double riseTime(const ChannelRows &channel, Signal signal, int released, int to, double level) {
  // Seeding with the last usable row before the release lets a signal that is already at the level
  // on its first row be interpolated too.
  int previous = -1;
  for (int row = released - 1; row >= 0 && previous < 0; --row)
    if (channel.usable(row)) previous = row;
  for (int row = released; row < to; ++row) {
    if (!channel.usable(row)) continue;
    const double y = channel.value(row, signal);
    if (y >= level) {
      double t = channel.time(row);
      // With 58 at 9.9 s, 62 at 10.0 s and a level of 60, the crossing is at 9.95 s. If the signal
      // did not rise from the previous row, the row's own time stands.
      if (previous >= 0 && y > channel.value(previous, signal)) {
        const double y0 = channel.value(previous, signal);
        t = channel.time(previous) + (level - y0) / (y - y0) * (channel.time(row) - channel.time(previous));
      }
      // A crossing interpolated to before the release counts as 0 s.
      return std::max(0.0, t - channel.time(released));
    }
    previous = row;
  }
  return NoValue;
}

// The sum over the usable rows in [from, to) of how far the signal lies above (`sign` 1) or below
// (`sign` −1) `level`, times the row's interval: the area between the signal and the level.
double areaBeyond(const ChannelRows &channel, Signal signal, int from, int to, double level, double sign) {
  // Rows that are not usable add nothing and are not bridged, so gaps make the area smaller.
  double sum = 0;
  for (int row = std::max(from, 0); row < to; ++row)
    if (channel.usable(row)) sum += std::max(0.0, sign * (channel.value(row, signal) - level));
  return sum * channel.rowSeconds;
}

// Why the occlusion's measures on a signal have no value: the signal did not change (or there was
// nothing to tell it by), or it did not rise after the release. Empty where the premise holds.
struct Premises {
  QString noChange;
  QString noRise;
};

// The measures StO2 and TOHb share. StO2 must fall during the occlusion; TOHb must change either way.
Premises response(const ChannelRows &channel, Signal signal, const OcclusionMarks &marks,
                  OcclusionResponse &r) {
  Premises premises;
  const int asked = channel.rowsIn(BaselineSeconds);
  // The start may be negative when the record begins less than 30 s before the occlusion;
  // momentsOver clips it, and the note below tells how much was covered.
  const Moments base = momentsOver(channel, signal, marks.occluded - asked, marks.occluded);
  r.baseline = base.mean;
  r.baselineNoise = base.sd;
  if (base.n == 0)
    because(r, "baseline", Kinetics::tr("no samples in the 30 s before the occlusion"));
  else if (marks.occluded < asked)
    r.notes.push_back({"baseline", Kinetics::tr("over %1 s only: the record starts %1 s before the occlusion")
                                       .arg(number(channel.time(marks.occluded)))});

  // The lower bound keeps the last second from reaching back into the baseline when the occlusion
  // is shorter than that.
  r.endOcclusion =
      momentsOver(channel, signal, std::max(marks.occluded, marks.released - channel.rowsIn(EndSeconds)),
                  marks.released)
          .mean;
  if (std::isnan(r.endOcclusion))
    because(r, "endOcclusion", Kinetics::tr("no samples in the last 1 s before the release"));

  // The change must exceed the noise, not just equal it. With a baseline of 70 and an SD of 1.5,
  // an end value of 68.6 fails for StO2 (a fall of 1.4) and 60 passes. A rise fails for StO2
  // however large, while TOHb accepts either direction.
  if (std::isnan(r.baseline) || std::isnan(r.endOcclusion)) {
    premises.noChange = Kinetics::tr("needs the baseline and the end-of-occlusion value");
  } else if (signal == Signal::StO2 ? !(r.baseline - r.endOcclusion > base.sd)
                                    : !(std::abs(r.endOcclusion - r.baseline) > base.sd)) {
    premises.noChange =
        (signal == Signal::StO2
             ? Kinetics::tr(
                   "no desaturation: the end of the occlusion (%1) is not below the baseline (%2) by "
                   "more than the baseline's noise (SD %3)")
             : Kinetics::tr(
                   "the occlusion does not change it: the end of the occlusion (%1) differs from the "
                   "baseline (%2) by no more than the baseline's noise (SD %3)"))
            .arg(number(r.endOcclusion), number(r.baseline), number(base.sd));
  }
  if (!premises.noChange.isEmpty()) {
    because(r, ResponseKeys, premises.noChange);
    return premises;
  }
  // Computed before the recovery is examined, so it keeps its value even when there is no rise
  // after the release.
  r.desaturationArea = areaBeyond(channel, signal, marks.occluded, marks.released, r.baseline, -1);

  // Searched over the whole recovery up to the next mark, so this peak can differ from the one
  // occlusionKinetics reports over 120 s.
  const int peak = peakRow(channel, signal, marks.released, marks.recoveryEnd);
  if (peak < 0) {
    premises.noRise = Kinetics::tr("no samples after the release");
  } else if (!(channel.value(peak, signal) - r.endOcclusion > base.sd)) {
    premises.noRise = Kinetics::tr(
                          "no rise after the release: the peak (%1) is not above the end of the "
                          "occlusion (%2) by more than the baseline's noise (SD %3)")
                          .arg(number(channel.value(peak, signal)), number(r.endOcclusion), number(base.sd));
  }
  if (!premises.noRise.isEmpty()) {
    because(r, RecoveryKeys, premises.noRise);
    return premises;
  }
  const double top = channel.value(peak, signal);
  // Negative when the recovery peaks below the baseline: the premise only asks for a rise above
  // the end of the occlusion.
  r.hyperaemia = top - r.baseline;
  r.timeToPeak = channel.time(peak) - channel.time(marks.released);
  // Ending just past the peak is enough, as the peak itself reaches the level. From 40 at the end
  // of the occlusion to a top of 80, the level is 78.
  r.t95 = riseTime(channel, signal, marks.released, peak + 1, r.endOcclusion + 0.95 * (top - r.endOcclusion));
  r.hyperaemiaArea = areaBeyond(channel, signal, marks.released, marks.recoveryEnd, r.baseline, 1);
  r.upslope = slopeOver(channel, signal, marks.released,
                        std::min(marks.released + channel.rowsIn(SlopeSeconds), marks.recoveryEnd));
  if (std::isnan(r.upslope))
    because(r, "upslope", Kinetics::tr("fewer than two samples in the first 10 s after the release"));
  return premises;
}

}  // namespace

QString OcclusionResponse::reason(const char *key) const {
  return find(reasons, key);
}

QString OcclusionResponse::note(const char *key) const {
  return find(notes, key);
}

int recoveryEndRow(const std::vector<int> &marks, int released, int length) {
  // A mark on the release row itself does not count as the next one: for marks 100, 400, 900 and a
  // release at 400 the result is 900.
  const auto next = std::upper_bound(marks.begin(), marks.end(), released);
  return next == marks.end() ? length : std::min(*next, length);
}

OcclusionKinetics occlusionKinetics(const ChannelRows &channel, const OcclusionMarks &marks) {
  OcclusionKinetics k;
  const int end = channel.count;
  const int occluded = marks.occluded, released = marks.released;
  // Covers the test from the start of the baseline to the end of the recovery. Both ends are
  // clipped because the samples are read directly here, without the range check in usable. The
  // status is tested first so that rows without a measured value are not counted as left out for
  // quality.
  for (int row = std::max(occluded - channel.rowsIn(BaselineSeconds), 0);
       row < std::min(marks.recoveryEnd, end); ++row)
    if ((channel.samples[row].status & (StatusNoData | StatusError)) == 0 && channel.leftOut(row))
      ++k.leftOut;
  if (k.leftOut > 0)
    k.notes.push_back(
        {"leftOut", Kinetics::tr("%1 samples flagged for motion or out of range left out").arg(k.leftOut)});

  // The StO2 measures go into k itself, through its base type. Only their premises are kept: a
  // TOHb that fails its own has no effect on the kinetics below.
  const Premises premises = response(channel, Signal::StO2, marks, k);
  response(channel, Signal::TOHb, marks, k.tohb);

  if (!premises.noChange.isEmpty()) {
    because(k, "desatSlope", premises.noChange);
  } else {
    k.desatSlope = slopeOver(channel, Signal::StO2, occluded,
                             std::min({occluded + channel.rowsIn(SlopeSeconds), released, end}));
    if (std::isnan(k.desatSlope))
      because(k, "desatSlope", Kinetics::tr("fewer than two samples in the first 10 s of the occlusion"));
  }

  // Bounded by 120 s and the end of the data but not by the next mark, and reported even when the
  // premises fail.
  const int peak =
      peakRow(channel, Signal::StO2, released, std::min(released + channel.rowsIn(PeakSeconds), end));
  if (peak >= 0) {
    k.peak = channel.value(peak, Signal::StO2);
    k.peakTime = channel.time(peak);
  } else {
    because(k, "peak", Kinetics::tr("no samples in the 120 s after the release"));
    because(k, "peakTime", Kinetics::tr("no samples in the 120 s after the release"));
  }

  // At most one of the two is set, since response returns before testing the rise when there was
  // no change.
  const QString why = !premises.noChange.isEmpty() ? premises.noChange : premises.noRise;
  if (!why.isEmpty()) {
    because(k, "halfRecovery", why);
    because(k, FitKeys, why);
    return k;
  }
  // For a baseline of 70 and an end of occlusion of 40 the level is 55. The search runs to the end
  // of the record, past the next mark if need be.
  k.halfRecovery =
      riseTime(channel, Signal::StO2, released, end, k.endOcclusion + 0.5 * (k.baseline - k.endOcclusion));
  if (std::isnan(k.halfRecovery))
    because(k, "halfRecovery", Kinetics::tr("StO2 never reached the half-recovery level"));

  // Still possible after the premises hold: a recovery longer than 120 s may have its first usable
  // row after that.
  if (peak < 0) {
    because(k, FitKeys, Kinetics::tr("no samples in the 120 s after the release"));
    return k;
  }
  std::vector<double> t, y;
  t.reserve(static_cast<size_t>(peak - released + 1));
  y.reserve(t.capacity());
  // The fit stops at the peak because the model only approaches its level and cannot follow the
  // decline after it. Times count from the release, where the curve starts at endOcclusion.
  for (int row = released; row <= peak; ++row) {
    if (!channel.usable(row)) continue;
    t.push_back((row - released) * channel.rowSeconds);
    y.push_back(channel.value(row, Signal::StO2));
  }
  const RecoveryFit fit = fitRecovery(t, y, k.endOcclusion);
  if (!fit.ok) {
    because(k, FitKeys,
            t.size() < 3 ? Kinetics::tr("fewer than three samples from the release to the peak")
                         : Kinetics::tr("the recovery does not follow an exponential"));
    return k;
  }
  // Stored before the threshold test, so a rejected fit still shows its r² while tau and amplitude
  // stay empty. The negated comparison also rejects the NaN that fitRecovery returns for constant
  // values.
  k.r2 = fit.r2;
  if (!(fit.r2 >= FitR2Least)) {
    const QString low = Kinetics::tr("the fit explains too little of the recovery: r² %1 is below %2")
                            .arg(number(fit.r2), number(FitR2Least));
    because(k, "tau", low);
    because(k, "amplitude", low);
    return k;
  }
  k.tau = fit.tau;
  k.amplitude = fit.amplitude;
  return k;
}

// Starts at endOcclusion for 0 s and nears the amplitude: with 40, 80 and a tau of 20 s, it gives
// about 65.3 at 20 s. Without a fitted tau the result is NaN.
double recoveryCurve(const OcclusionKinetics &k, double secondsFromRelease) {
  return k.amplitude - (k.amplitude - k.endOcclusion) * std::exp(-secondsFromRelease / k.tau);
}
