/*
 * Plays a capture plan on one or two simulated sensors and hands their notifications to a callback
 * in time order. Each sensor gets its faults and start command first; then all advance together in
 * short steps of simulated time. A stream or check ends after the planned seconds, an upload once
 * its log has gone out or at a time limit.
 */
#include "sim/simulated_capture.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "protocol/command_text.h"

namespace {

constexpr int StepMs = 10;
constexpr qint64 UploadLimitMs = 24LL * 3600 * 1000;

// The number of the packet that is due `seconds` after the start (the first comes after one interval).
long long packetAt(double seconds, int intervalMs) {
  // 10 s at 100 ms is packet 99, since packet 0 is due at 0.1 s; times before the first packet
  // give 0.
  return std::max(0LL, std::llround(seconds * 1000 / intervalMs) - 1);
}

void addFaults(SimSensor &sensor, const CapturePlan &plan, int channel) {
  if (plan.faultChannel != 0 && plan.faultChannel != channel) return;
  const int interval = RateInterval[plan.rateIndex];
  // At least 2, so that the modulus below cannot be 0. 60 s at 1 s per sample gives 60 packets,
  // and faults fall on 1 to 59, sparing the first.
  const long long total = std::max(2LL, packetAt(plan.seconds, interval) + 1);
  std::mt19937 places(plan.seed * 2654435761u + static_cast<uint32_t>(channel));
  const auto somewhere = [&] {
    return 1 + static_cast<long long>(places() % static_cast<uint32_t>(total - 1));
  };
  for (int i = 0; i < plan.lose; ++i) sensor.addFault({SimFault::Loss, somewhere(), 1, 0});
  for (int i = 0; i < plan.repeat; ++i) sensor.addFault({SimFault::Repeat, somewhere(), 1, 0});
  if (plan.restartAt >= 0) {
    // As many packets as fit into 2 s, such as 20 at 100 ms.
    sensor.addFault({SimFault::Restart, packetAt(plan.restartAt, interval), 2000 / interval, 0});
  }
  if (plan.silenceFrom >= 0 && plan.silenceTo > plan.silenceFrom) {
    const long long from = packetAt(plan.silenceFrom, interval);
    // The end is exclusive: from 10 to 15 s at 1 s per sample, packets 9 to 13 are lost and the
    // one due at 15 s is sent.
    sensor.addFault({SimFault::Loss, from, static_cast<int>(packetAt(plan.silenceTo, interval) - from), 0});
  }
  if (plan.errorFrom >= 0 && plan.errorTo > plan.errorFrom) {
    const long long from = packetAt(plan.errorFrom, interval);
    sensor.addFault(
        {SimFault::Error, from, static_cast<int>(packetAt(plan.errorTo, interval) - from), plan.errorBits});
  }
  // Added after the error fault on purpose: the sensor applies faults in list order, and an error
  // replaces the status word, event mark included.
  if (plan.eventEvery > 0) {
    for (double t = plan.eventEvery; t <= plan.seconds; t += plan.eventEvery) {
      sensor.addFault({SimFault::Event, packetAt(t, interval), 1, 0});
    }
  }
  sensor.setLowBattery(plan.lowBattery);
}

// What the program would send when the link comes up.
QString startText(const CapturePlan &plan) {
  if (plan.mode == CapturePlan::Check) return command::checkText(plan.rateIndex);
  if (plan.mode == CapturePlan::Upload) return QStringLiteral("GS4");
  return command::startText(plan.rateIndex, plan.thickness, plan.accRange, plan.gyroRange);
}

}  // namespace

SimSensorConfig captureSensor(const CapturePlan &plan, int channel) {
  SimSensorConfig config;
  config.serial = QStringLiteral("100000-00%1").arg(channel);
  config.seed = plan.seed + static_cast<uint32_t>(channel - 1);
  config.shape.protocol = plan.protocol;
  config.clock = plan.start;
  return config;
}

void simulateCapture(const CapturePlan &plan, const std::function<void(const CaptureLine &)> &line) {
  const bool upload = plan.mode == CapturePlan::Upload;
  const int channels = upload ? 1 : std::clamp(plan.channels, 1, 2);
  const int interval = RateInterval[plan.rateIndex];
  std::vector<SimSensor> sensors;
  sensors.reserve(2);
  for (int ch = 1; ch <= channels; ++ch) {
    SimSensor &sensor = sensors.emplace_back(captureSensor(plan, ch));
    if (upload) {
      SimCommand settings;
      settings.rateIndex = plan.rateIndex;
      settings.thickness = plan.thickness;
      settings.accRange = plan.accRange;
      settings.gyroRange = plan.gyroRange;
      const auto records = static_cast<int>(std::llround(plan.seconds * 1000 / interval));
      // Dates the log so that it ends 60 s before the capture begins: 120 s of records start 180 s
      // earlier.
      sensor.fillLog(records, settings,
                     addMilliseconds(plan.start, -std::llround(plan.seconds * 1000) - 60000));
    }
    addFaults(sensor, plan, ch);
    // The order matters: linkUp() switches notifications off, and setNotify() has no effect
    // without a link.
    sensor.linkUp();
    sensor.setNotify(true);
    sensor.receive(command::frame(startText(plan), command::clockText(plan.start)));
  }

  const qint64 endMs = upload ? UploadLimitMs : std::llround(plan.seconds * 1000);
  QList<SimNotification> sent[2];
  for (qint64 t = 0; t < endMs; t += StepMs) {
    const int step = static_cast<int>(std::min<qint64>(StepMs, endMs - t));
    for (int ch = 0; ch < channels; ++ch) {
      sent[ch].clear();
      sensors[ch].advance(step, sent[ch]);
    }
    // Merges the two lists, each already in time order, by taking the earlier head; at equal times
    // channel 1 goes first.
    qsizetype next[2] = {0, 0};
    for (;;) {
      int pick = -1;
      for (int ch = 0; ch < channels; ++ch) {
        if (next[ch] >= sent[ch].size()) continue;
        if (pick < 0 || sent[ch][next[ch]].ms < sent[pick][next[pick]].ms) pick = ch;
      }
      if (pick < 0) break;
      const SimNotification &n = sent[pick][next[pick]++];
      line({n.ms, pick + 1, n.bytes});
    }
    // Checked after the lines are handed on, so the notifications of the last step are not lost.
    if (upload && !sensors[0].uploading()) break;
  }
}
