#pragma once

// What the program is doing with the sensors; one thing at a time.
enum class Activity { Idle, RealTime, Check, Upload };

// A real-time measurement or a sensor check: the Start/End button is in its "End" state.
constexpr bool isMeasuring(Activity activity) {
  return activity == Activity::RealTime || activity == Activity::Check;
}

// The running activity. Measurement control starts and ends it, and an upload ends it when its
// records are in; everything else only asks.
class MeasurementActivity {
 public:
  Activity now() const { return current; }
  bool measuring() const { return isMeasuring(current); }
  bool uploading() const { return current == Activity::Upload; }
  // Samples are arriving or are expected: a measurement, a check or an upload runs.
  bool active() const { return current != Activity::Idle; }

  void start(Activity activity) { current = activity; }
  void end() { current = Activity::Idle; }

 private:
  Activity current = Activity::Idle;
};
