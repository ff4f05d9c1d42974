#pragma once

#include "data/date_time.h"

// The local date-time now. The program uses the system clock; a replay or a test sets its own.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual TDateTime now() const = 0;
};

class SystemClock final : public Clock {
 public:
  TDateTime now() const override { return nowDateTime(); }
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(TDateTime start = 0) : current(start) {}
  TDateTime now() const override { return current; }
  void set(TDateTime value) { current = value; }

 private:
  TDateTime current;
};
