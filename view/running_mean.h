#pragma once

#include <cmath>
#include <limits>

// Trailing moving average over `length` samples by running sum: the mean of samples v - length + 1
// ... v that exist (index 0 or more), so the window is shorter at the start of a record. Each point
// after the first costs one subtraction and one addition. A sample that is not a finite number makes the
// means whose window holds it not a number, and no others.
class RunningMean {
 public:
  explicit RunningMean(int length) : length(length < 1 ? 1 : length) {}

  // Starts at sample v, summing its window directly. `value(i)` reads sample i.
  template <class Value>
  double start(int v, Value &&value) {
    sum = 0;
    count = 0;
    nans = 0;
    for (int i = v - length + 1; i <= v; ++i) {
      if (i < 0) continue;
      add(value(i));
      ++count;
    }
    return mean();
  }

  // Moves on to sample v, the one after the last.
  template <class Value>
  double next(int v, Value &&value) {
    const int leaving = v - length;
    if (leaving >= 0)
      remove(value(leaving));
    else
      ++count;
    add(value(v));
    return mean();
  }

 private:
  void add(double x) {
    if (!std::isfinite(x))
      ++nans;
    else
      sum += x;
  }
  void remove(double x) {
    if (!std::isfinite(x))
      --nans;
    else
      sum -= x;
  }
  double mean() const {
    if (nans > 0 || count == 0) return std::numeric_limits<double>::quiet_NaN();
    return sum / count;
  }

  int length;
  double sum = 0;
  int count = 0;
  int nans = 0;
};
