/*
 * Simulates one sensor by jumping from one due time to the next. advance() makes stream samples,
 * log records and link events as they fall due; commands from receive() decide which of them run.
 * Stream packets and uploaded records are framed into one byte queue, pending, from which
 * connectionEvent() cuts notifications. Since they share that queue, starting a stream or an
 * upload ends the other and empties it. Recording writes to the log instead and needs no link.
 */
#include "sim/sim_sensor.h"

#include <algorithm>
#include <limits>

#include "data/acquisition.h"
#include "data/recording.h"
#include "sim/advertisement.h"
#include "sim/sensor_packets.h"

namespace {

constexpr double LowBatteryVolts = 2.45;
constexpr qint64 Never = std::numeric_limits<qint64>::max();

SimSample sampleOf(const SignalValues &v, uint8_t seq, double volts, uint16_t status, int accRange,
                   int gyroRange) {
  SimSample s;
  s.seq = seq;
  s.battery = batteryCounts(volts);
  s.status = status;
  s.oxhb = static_cast<float>(v.oxhb);
  s.dxhb = static_cast<float>(v.dxhb);
  s.sto2 = static_cast<float>(v.sto2);
  for (int i = 0; i < 3; ++i) {
    s.acc[i] = scaledCounts(v.acc[i], accScale(accRange));
    s.gyr[i] = scaledCounts(v.gyr[i], gyroScale(gyroRange));
  }
  return s;
}

// Clamped before the cast, because converting a double outside the target's range is undefined: -5
// gives 0 and 70000 gives 65535.
uint16_t level(double value) {
  return static_cast<uint16_t>(std::clamp(value, 0.0, 65535.0));
}

}  // namespace

// The notification cuts have their own generator, so they do not disturb the measured values, and
// the log gets another signal than the stream.
SimSensor::SimSensor(const SimSensorConfig &config)
    : cfg(config),
      clockBase(config.clock),
      transport(config.seed ^ 0x5eed5eedu),
      streamSignal(config.seed, config.shape),
      recordSignal(config.seed + 7919, config.shape) {
  // With an interval of 0, advance() would meet the same link event again and again and not
  // return.
  cfg.connectionIntervalMs = std::max(1, cfg.connectionIntervalMs);
  current.rateIndex = 4;
  current.thickness = ThickDefault;
}

QString SimSensor::localName() const {
  return cfg.localName.isEmpty() ? QString::fromLatin1(DevicePrefix) + cfg.serial : cfg.localName;
}

// Notifications start switched off, so setNotify() has to follow on each new link. Bytes left from
// before are discarded, and the first link event comes one full interval later.
void SimSensor::linkUp() {
  linkIsUp = true;
  notifyOn = false;
  nextEventMs = nowMs + cfg.connectionIntervalMs;
  pending.clear();
}

// Ends a stream, a check or an upload, but leaves recordingOn alone: the sensor goes on filling
// its log without a link.
void SimSensor::linkDown() {
  linkIsUp = false;
  notifyOn = false;
  activity = Activity::Idle;
  uploadOn = false;
  pending.clear();
}

DateTime SimSensor::clock() const {
  // The clock runs on from its last setting: set to 9:00:00 at nowMs = 5000, it reads 9:01:00 at
  // 65000.
  return addMilliseconds(clockBase, nowMs - clockSetMs);
}

void SimSensor::receive(QByteArrayView written) {
  for (const QByteArray &text : commandTexts(written)) command(text);
}

void SimSensor::command(QByteArrayView text) {
  received.append(text.toByteArray());
  const SimCommand cmd = parseCommand(text);
  switch (cmd.kind) {
    case SimCommand::Unknown:
      break;
    case SimCommand::SetClock:
      clockBase = cmd.clock;
      clockSetMs = nowMs;
      break;
    case SimCommand::Start:
      startTransfer(cmd, Activity::Streaming);
      break;
    case SimCommand::Check:
      startTransfer(cmd, Activity::Checking);
      break;
    case SimCommand::StorageSettings:
      startRecording(cmd);
      break;
    case SimCommand::GetLog:
      startUpload();
      break;
    case SimCommand::CancelLog:
      // The log itself is kept, so a later GetLog sends it again from record 0.
      uploadOn = false;
      pending.clear();
      break;
    case SimCommand::ClearLog:
      recordingOn = false;
      uploadOn = false;
      pending.clear();
      log.bodies.clear();
      log.count = 0;
      break;
    case SimCommand::End:
      activity = Activity::Idle;
      pending.clear();
      break;
  }
}

void SimSensor::startTransfer(const SimCommand &cmd, Activity kind) {
  if (kind == Activity::Streaming) {
    current = cmd;
  } else {
    // A check takes over just the rate; thickness and ranges stay as they were last set.
    current.rateIndex = cmd.rateIndex;
  }
  activity = kind;
  uploadOn = false;
  uploadDraining = false;
  pending.clear();
  streamSignal.restart(RateInterval[cmd.rateIndex]);
  packetNumber = 0;
  seqBase = 0;
  nextSampleMs = nowMs + RateInterval[cmd.rateIndex];
}

void SimSensor::startRecording(const SimCommand &cmd) {
  current = cmd;
  log = Log{cmd, clock(), {}, 0};
  const int interval = RateInterval[cmd.rateIndex];
  // 120 s at an interval of 1000 ms makes 120 records. The product is 64 bits wide so that a long
  // time cannot overflow, and the limit is at least one record.
  recordLimit =
      static_cast<int>(std::clamp<qint64>(qint64(cfg.recordSeconds) * 1000 / interval, 1, MaxLogRecords));
  log.bodies.reserve(qsizetype(recordLimit) * SimSampleSize);
  recordSignal.restart(interval);
  recordingOn = true;
  nextRecordMs = nowMs + interval;
}

// Writes the records at once without moving the sensor's time. The rate and range settings are
// clamped because they serve as table indexes.
void SimSensor::fillLog(int records, const SimCommand &settings, DateTime start) {
  recordingOn = false;
  log = Log{settings, start, {}, 0};
  log.settings.rateIndex = std::clamp(settings.rateIndex, 0, RateCount - 1);
  log.settings.accRange = std::clamp(settings.accRange, 0, AccRangeCount - 1);
  log.settings.gyroRange = std::clamp(settings.gyroRange, 0, GyroRangeCount - 1);
  records = std::clamp(records, 0, MaxLogRecords);
  log.bodies.reserve(qsizetype(records) * SimSampleSize);
  const int interval = RateInterval[log.settings.rateIndex];
  recordSignal.restart(interval);
  for (int i = 0; i < records; ++i) {
    // Stands in for the time that does not pass here: at 0.02 V per hour and 1 s per record,
    // record 3600 reads 0.02 V below record 0.
    const double drained = cfg.batteryDrainPerHour * (double(i) * interval / 3600000.0);
    appendLogRecord(recordSignal.next(), volts(nowMs) - drained, 0);
  }
}

void SimSensor::startUpload() {
  recordingOn = false;
  activity = Activity::Idle;
  pending.clear();
  uploadOn = true;
  uploadDraining = false;
  headerQueued = false;
  uploadNext = 0;
  // Taken once: the header announces this count and queueUpload() sends up to it.
  uploadCount = log.count;
}

void SimSensor::setMeasurementError(bool on, uint16_t ngBits) {
  errorOn = on;
  // Just the four NG bits are let through, so the argument cannot set other status bits.
  errorBits = ngBits & 0x0F;
}

double SimSensor::volts(qint64 atMs) const {
  if (lowBattery) return LowBatteryVolts;
  // From 3.05 V at 0.02 V per hour, 10 hours leave 2.85 V; the reading stops falling at 2.0 V.
  return std::max(2.0, cfg.batteryVolts - cfg.batteryDrainPerHour * (double(atMs) / 3600000.0));
}

uint16_t SimSensor::errorStatus() const {
  return errorOn ? StatusError | errorBits : 0;
}

// Reading the button clears it, so one press marks one sample, whether the stream or the recording
// takes it first.
uint16_t SimSensor::consumeEvent() {
  if (!eventPressed) return 0;
  eventPressed = false;
  return StatusEvent;
}

// Handles what is due up to and including the target time, in order. At equal times the sample
// comes first, then the record, then the link event, so a packet made at 100 ms can leave in the
// link event of 100 ms.
void SimSensor::advance(int ms, QList<SimNotification> &out) {
  const qint64 target = nowMs + std::max(ms, 0);
  for (;;) {
    qint64 next = Never;
    if (activity != Activity::Idle) next = std::min(next, nextSampleMs);
    if (recordingOn) next = std::min(next, nextRecordMs);
    if (linkIsUp) next = std::min(next, nextEventMs);
    if (next > target) break;
    nowMs = next;
    if (activity != Activity::Idle && nextSampleMs == nowMs) {
      produceSample();
      nextSampleMs += RateInterval[current.rateIndex];
    }
    if (recordingOn && nextRecordMs == nowMs) {
      recordSample();
      nextRecordMs += RateInterval[log.settings.rateIndex];
    }
    if (linkIsUp && nextEventMs == nowMs) {
      connectionEvent(out);
      nextEventMs += cfg.connectionIntervalMs;
    }
  }
  nowMs = target;
}

void SimSensor::produceSample() {
  // Number and signal move on even if the packet is not sent, so the receiver sees a gap, not a
  // delay.
  const long long k = packetNumber++;
  lastValues = streamSignal.next();
  bool send = notifyOn && !silent;
  uint16_t status = errorStatus();
  int copies = 1;
  for (const SimFault &f : faults) {
    const bool inRange = k >= f.packet && k < f.packet + f.count;
    switch (f.kind) {
      case SimFault::Loss:
        if (inRange) send = false;
        break;
      case SimFault::Repeat:
        if (k == f.packet) copies += f.count;
        break;
      case SimFault::Restart:
        if (inRange) send = false;
        // With packet 10 and count 3, packets 10 to 12 are lost and packet 13 goes out as number
        // 0.
        if (k == f.packet + f.count) seqBase = k;
        break;
      case SimFault::Error:
        if (inRange) status = StatusError | (f.ngBits & 0x0F);
        break;
      case SimFault::Event:
        if (k == f.packet) status |= StatusEvent;
        break;
    }
  }
  // Comes before the send check, so a button press is used up even by a packet that gets lost.
  status |= consumeEvent() | (lastValues.mark ? StatusEvent : 0);
  if (!send) return;
  // The number on the wire is one byte and wraps: packet 300 carries 44.
  const auto seq = static_cast<uint8_t>(k - seqBase);
  const double v = volts(nowMs);
  if (activity == Activity::Checking) {
    uint8_t body[SimCheckSampleSize];
    encodeCheckSample({seq, batteryCounts(v), level(lastValues.level1), level(lastValues.level2)}, body);
    for (int i = 0; i < copies; ++i) appendFramed(pending, QByteArrayView(body, SimCheckSampleSize));
  } else {
    uint8_t body[SimSampleSize];
    encodeSample(sampleOf(lastValues, seq, v, status, current.accRange, current.gyroRange), body);
    for (int i = 0; i < copies; ++i) appendFramed(pending, QByteArrayView(body, SimSampleSize));
  }
}

void SimSensor::recordSample() {
  lastValues = recordSignal.next();
  appendLogRecord(lastValues, volts(nowMs),
                  errorStatus() | consumeEvent() | (lastValues.mark ? StatusEvent : 0));
  if (log.count >= recordLimit) recordingOn = false;
}

void SimSensor::appendLogRecord(const SignalValues &values, double v, uint16_t status) {
  uint8_t body[SimSampleSize];
  encodeSample(sampleOf(values, static_cast<uint8_t>(log.count), v, status, log.settings.accRange,
                        log.settings.gyroRange),
               body);
  log.bodies.append(reinterpret_cast<const char *>(body), SimSampleSize);
  ++log.count;
}

void SimSensor::queueUpload() {
  if (!headerQueued) {
    const DateTimeParts p = decodeDateTime(log.start);
    SimLogHeader header;
    header.rateIndex = static_cast<uint16_t>(log.settings.rateIndex);
    header.thicknessMm = static_cast<float>(log.settings.thickness / 10.0);
    header.recordCount = static_cast<uint32_t>(uploadCount);
    header.accRange = static_cast<uint16_t>(log.settings.accRange);
    header.gyroRange = static_cast<uint16_t>(log.settings.gyroRange);
    header.bcdDate = bcdDateWord(p.year, p.month, p.day);
    header.bcdTime = bcdTimeWord(p.hour, p.minute, p.second);
    uint8_t body[SimLogHeaderSize];
    encodeLogHeader(header, body);
    appendFramed(pending, QByteArrayView(body, SimLogHeaderSize));
    headerQueued = true;
  }
  // Queues roughly what one link event can carry, 10 · 244 = 2440 bytes, rather than copying a
  // long log whole. The last record may overshoot; the surplus waits in pending.
  constexpr qsizetype budget = qsizetype(UploadNotificationsPerEvent) * MaxNotificationSize;
  while (uploadNext < uploadCount && pending.size() < budget) {
    const int r = uploadNext++;
    int copies = 1;
    for (const SimFault &f : faults) {
      // A lost record is still counted in the header and keeps its number, so the receiver can
      // notice the gap.
      if (f.kind == SimFault::Loss && r >= f.packet && r < f.packet + f.count) copies = 0;
      if (f.kind == SimFault::Repeat && r == f.packet && copies > 0) copies += f.count;
    }
    const QByteArrayView body(log.bodies.constData() + qsizetype(r) * SimSampleSize, SimSampleSize);
    for (int i = 0; i < copies; ++i) appendFramed(pending, body);
  }
  if (uploadNext >= uploadCount) {
    uploadOn = false;
    // The last bytes are still in pending; uploading() stays true until they have gone.
    uploadDraining = true;
  }
}

void SimSensor::connectionEvent(QList<SimNotification> &out) {
  if (silent) return;
  if (uploadOn && notifyOn) queueUpload();
  if (pending.isEmpty()) return;
  // Now and then the radio cuts a notification inside a packet; the rest follows at once.
  bool split = pending.size() > 1 && transport() % 8 == 0;
  int budget = UploadNotificationsPerEvent;
  qsizetype offset = 0;
  while (offset < pending.size() && budget-- > 0) {
    qsizetype size = std::min<qsizetype>(MaxNotificationSize, pending.size() - offset);
    if (split && size > 1) {
      // Leaves 1 to size - 1 bytes, so 1 to 243 of 244: the piece is neither empty nor whole.
      // Clearing split limits this to one cut per link event.
      size = 1 + static_cast<qsizetype>(transport() % static_cast<uint32_t>(size - 1));
      split = false;
    }
    out.append({nowMs, pending.mid(offset, size)});
    offset += size;
  }
  // What did not fit stays at the front for the next link event, so the byte order is kept.
  pending.remove(0, offset);
}

ScanResponse SimSensor::advertisement() const {
  if (!cfg.advertisesStatus) return buildAdvertisement(localName(), nullptr);
  SimStatusBlock block;
  block.measuring = measuring();
  block.rateIndex = recordingOn ? log.settings.rateIndex : current.rateIndex;
  block.batteryReading = batteryReading(volts(nowMs));
  // Shows the latest sample of the stream or the recording; while idle, the block keeps its
  // default values.
  if (measuring()) {
    block.sto2 = sto2Byte(lastValues.sto2, errorStatus());
    block.tohb = tohbByte(lastValues.oxhb + lastValues.dxhb);
  }
  block.recordCount = static_cast<uint32_t>(log.count);
  return buildAdvertisement(localName(), &block);
}
