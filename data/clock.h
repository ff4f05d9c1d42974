#pragma once

#include "data/date_time.h"

// The local date-time now. The program uses the system clock; a replay or a test sets its own.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() const = 0;
};

class SystemClock final : public Clock {
 public:
  DateTime now() const override { return nowDateTime(); }
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(DateTime start = 0) : current(start) {}
  DateTime now() const override { return current; }
  void set(DateTime value) { current = value; }

 private:
  DateTime current;
};
