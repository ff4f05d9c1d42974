#include <gtest/gtest.h>

#include "data/acquisition.h"
#include "data/clock.h"
#include "protocol/packet_decoding.h"
#include "sim/demo_sensors.h"
#include "sim/simulated_platform.h"
#include "stream_reader.h"
#include "support/session_rig.h"

namespace {

const DateTime startTime = encodeDateTime(2022, 10, 12, 9, 30, 0);

// The device protocol and measurement control over simulated sensors, without windows: the
// platform is stepped by hand tick by tick, the clock follows the simulated time, and the
// one-second supervision runs every 1000 ms. Every packet body that arrives is noted with the
// time it arrived, in the order of arrival across both channels.
struct SimulatedProgram final : BleEvents, SessionRig<> {
  struct Arrival {
    int ch;
    QByteArray body;
    DateTime time;
  };

  SimulatedProgram() {
    platform.setAutoTick(false);
    platform.setEvents(this);
    clock.set(startTime);
    saveResult.fileName = QStringLiteral("Data/simulated.csv");
  }

  void deviceDiscovered(BleDevice &, const ScanResponse &) override {}
  void discoveryFinished(const QList<BleDevice *> &) override {}
  void connected(BleDevice &device) override { session.control.onConnected(device); }
  void notified(const BleNotification &notification) override {
    for (int ch = 0; ch < 2; ++ch) {
      if (session.links.device[ch] != &notification.device) continue;
      StreamReader &reader = readers[ch];
      const qsizetype before = reader.bodies.size();
      reader.feed(notification.bytes);
      for (qsizetype i = before; i < reader.bodies.size(); ++i)
        arrivals.append({ch, reader.bodies[i], clock.now()});
    }
    session.receiver.onNotification(notification);
  }

  // Selects sensors by serial, in channel order, from every device of the platform.
  void choose(const QStringList &serials) {
    choices.count = static_cast<int>(serials.size());
    for (int k = 0; k < choices.count; ++k) choices.serials[k] = serials[k];
    session.control.foundDevices.clear();
    for (SimSensor *sensor : platform.sensors()) {
      session.control.foundDevices.append(platform.device(sensor->config().serial));
    }
  }

  void run(int ms) {
    for (int done = 0; done < ms; done += SimulatedPlatform::TickMs) {
      elapsedMs += SimulatedPlatform::TickMs;
      clock.set(addMilliseconds(startTime, elapsedMs));
      platform.step(SimulatedPlatform::TickMs);
      if (activity.measuring() && elapsedMs % 1000 == 0) session.control.superviseLinks();
    }
  }

  SimulatedPlatform platform;
  StreamReader readers[2];
  QList<Arrival> arrivals;
  qint64 elapsedMs = 0;
};

// A record as the sensor sent it, scaled with the measurement's ranges.
Sample sentSample(const QByteArray &body, DateTime time, const AcquisitionSettings &settings) {
  Sample s;
  s.time = time;
  s.seq = seqOf(body);
  s.vbat = static_cast<float>(be16(body, 1) * 0.00352);
  s.status = be16(body, 3) & ~StatusEvent;
  s.oxhb = beFloat(body, 5);
  s.dxhb = beFloat(body, 9);
  s.sto2 = beFloat(body, 13);
  s.tohb = s.oxhb + s.dxhb;
  for (int i = 0; i < 3; ++i) {
    s.acc[i] = static_cast<float>(beS16(body, 17 + 2 * i) * settings.accFactor());
    s.gyr[i] = static_cast<float>(beS16(body, 23 + 2 * i) * settings.gyroFactor());
  }
  return s;
}

struct Expected {
  QList<Sample> samples[2];
  QList<int> deviceEvents[2];
};

// What the store must hold after the sensors sent `arrivals`: recording starts with the first
// packet of channel 0 that arrives once both channels have sent one, channel 1 records from its
// next packet on; a repeated number is dropped, one missing packet is stood in for by a copy of
// the one before it, two or more by blank fillers that carry the last number received.
Expected expectedStore(const QList<SimulatedProgram::Arrival> &arrivals,
                       const AcquisitionSettings &settings) {
  Expected e;
  bool seen[2] = {false, false};
  bool recording = false;
  for (const auto &a : arrivals) {
    QList<Sample> &list = e.samples[a.ch];
    if (!recording) {
      seen[a.ch] = true;
      if (a.ch == 1 || !seen[1]) continue;
      recording = true;
    }
    const Sample sample = sentSample(a.body, a.time, settings);
    if (be16(a.body, 3) & StatusEvent) e.deviceEvents[a.ch].append(static_cast<int>(list.size()));
    if (!list.isEmpty()) {
      const Sample last = list.last();
      const int diff = (sample.seq - last.seq) & 0xFF;
      if (diff == 0) continue;
      if (diff == 2) list.append(last);
      for (int i = 1; diff >= 3 && i < diff; ++i) {
        Sample filler;
        filler.status = StatusError | StatusNoData;
        filler.seq = last.seq;
        filler.time = sample.time;
        filler.vbat = sample.vbat;
        list.append(filler);
      }
    }
    list.append(sample);
  }
  return e;
}

void expectStoreHolds(const Recording &store, const Expected &e) {
  for (int ch = 0; ch < 2; ++ch) {
    SCOPED_TRACE(ch);
    ASSERT_EQ(store.count(ch), e.samples[ch].size());
    for (int i = 0; i < store.count(ch); ++i) {
      const Sample &got = store.samples(ch)[i];
      const Sample &want = e.samples[ch][i];
      SCOPED_TRACE(i);
      ASSERT_EQ(got.index, i);
      ASSERT_EQ(got.seq, want.seq);
      ASSERT_EQ(got.status, want.status);
      ASSERT_EQ(elapsedMilliseconds(want.time, got.time), 0);
      ASSERT_EQ(got.vbat, want.vbat);
      ASSERT_EQ(got.oxhb, want.oxhb);
      ASSERT_EQ(got.dxhb, want.dxhb);
      ASSERT_EQ(got.tohb, want.tohb);
      ASSERT_EQ(got.sto2, want.sto2);
      for (int k = 0; k < 3; ++k) {
        ASSERT_FLOAT_EQ(got.acc[k], want.acc[k]);
        ASSERT_FLOAT_EQ(got.gyr[k], want.gyr[k]);
      }
    }
    for (int j = 0; j <= e.deviceEvents[ch].size(); ++j) {
      const int want = j < e.deviceEvents[ch].size() ? e.deviceEvents[ch][j] : -1;
      ASSERT_EQ(store.eventList(1 + ch)[j], want);
    }
  }
}

// Two sensors at 20 samples per second for 30 seconds, with losses of one and of several
// packets, a repeat, a measurement error and an event pressed on a sensor.
void measureTwoSensors(SimulatedProgram &p, uint32_t seed) {
  SimSensorConfig first;
  first.serial = QStringLiteral("100000-001");
  first.seed = seed;
  SimSensorConfig second = first;
  second.serial = QStringLiteral("100000-002");
  second.seed = seed + 1;
  SimSensor &a = p.platform.addSensor(first);
  SimSensor &b = p.platform.addSensor(second);
  a.addFault({SimFault::Loss, 100, 1, 0});
  a.addFault({SimFault::Repeat, 200, 1, 0});
  a.addFault({SimFault::Loss, 300, 4, 0});
  b.addFault({SimFault::Error, 50, 3, StatusNG2});
  b.addFault({SimFault::Event, 150, 1, 0});
  b.addFault({SimFault::Loss, 250, 2, 0});

  p.choose({first.serial, second.serial});
  p.choices.rateItem = 0;
  p.choices.gyroItem = 4;
  ASSERT_TRUE(p.session.control.start(StartMode::Measurement, p.choices));
  p.run(30000);
  p.session.control.toggleMeasurement();  // End
  p.run(1000);
}

}  // namespace

TEST(SimulatedMeasurement, TwoSensorsEndWithTheStoreHoldingWhatTheySent) {
  SimulatedProgram p;
  measureTwoSensors(p, 11);

  EXPECT_FALSE(p.activity.measuring());
  EXPECT_EQ(p.saves, 1);
  const Expected expected = expectedStore(p.arrivals, p.settings);
  expectStoreHolds(p.store, expected);
  EXPECT_GT(p.store.count(0), 580);
  EXPECT_GT(p.store.count(1), 580);
  EXPECT_EQ(p.store.length(), std::max(p.store.count(0), p.store.count(1)));
  EXPECT_EQ(expected.deviceEvents[1].size(), 1);
  // The faults did happen: four fillers on channel 1, two on channel 2, three samples in error.
  int fillers[2] = {0, 0}, errors = 0;
  for (int ch = 0; ch < 2; ++ch) {
    for (int i = 0; i < p.store.count(ch); ++i) {
      fillers[ch] += p.store.samples(ch)[i].status == (StatusError | StatusNoData);
      errors += p.store.samples(ch)[i].status == (StatusError | StatusNG2);
    }
  }
  EXPECT_EQ(fillers[0], 4);
  EXPECT_EQ(fillers[1], 2);
  EXPECT_EQ(errors, 3);
  EXPECT_EQ(p.store.dataSerial[1], "Rk730-100000-002");

  for (const char *serial : {"100000-001", "100000-002"}) {
    SimSensor &sensor = *p.platform.sensor(serial);
    // The link came up 50 ms after the start; the sensors broadcast their status, so they take the
    // power-off field.
    EXPECT_EQ(sensor.receivedCommands(), (QList<QByteArray>{"RS,221012093000", "ST0,030,04,000,00", "ED"}));
    EXPECT_FALSE(sensor.linked());
  }
}

TEST(SimulatedMeasurement, SameSeedSameRecord) {
  SimulatedProgram first, second, other;
  measureTwoSensors(first, 5);
  measureTwoSensors(second, 5);
  measureTwoSensors(other, 6);
  for (int ch = 0; ch < 2; ++ch) {
    ASSERT_EQ(first.store.count(ch), second.store.count(ch));
    for (int i = 0; i < first.store.count(ch); ++i) {
      const Sample &a = first.store.samples(ch)[i];
      const Sample &b = second.store.samples(ch)[i];
      ASSERT_EQ(std::memcmp(&a.time, &b.time, sizeof a.time), 0);
      ASSERT_EQ(a.seq, b.seq);
      ASSERT_EQ(a.status, b.status);
      ASSERT_EQ(a.sto2, b.sto2);
      ASSERT_EQ(a.acc[2], b.acc[2]);
    }
  }
  EXPECT_NE(first.store.samples(0)[10].sto2, other.store.samples(0)[10].sto2);
}

TEST(SimulatedMeasurement, UploadOfTheDemoLogSavesAndClearsUnlessARecordIsLost) {
  for (const bool lose : {false, true}) {
    SCOPED_TRACE(lose);
    SimulatedProgram p;
    addDemoSensors(p.platform, startTime);
    SimSensor &sensor = *p.platform.sensor(DemoLogSerial);
    if (lose) sensor.addFault({SimFault::Loss, 2000, 1, 0});
    p.choose({DemoLogSerial});
    ASSERT_TRUE(p.session.control.start(StartMode::Upload, p.choices));
    p.run(10000);
    EXPECT_FALSE(sensor.uploading());

    if (!lose) {
      ASSERT_EQ(p.store.count(0), DemoLogRecords);
      EXPECT_EQ(p.store.storageCount, DemoLogRecords);
      EXPECT_EQ(p.saves, 1);
      EXPECT_EQ(sensor.receivedCommands().last(), "@CLR");
      EXPECT_EQ(sensor.logCount(), 0);
      // The log was recorded from an hour and a half before the start, one record a second.
      const DateTime first = addMilliseconds(startTime, -90LL * 60 * 1000);
      for (int i : {0, 1, 1799, DemoLogRecords - 1}) {
        EXPECT_EQ(elapsedMilliseconds(first, p.store.samples(0)[i].time), i * 1000LL);
        EXPECT_EQ(p.store.samples(0)[i].seq, i & 0xFF);
      }
    } else {
      EXPECT_EQ(p.saves, 0);
      EXPECT_EQ(sensor.logCount(), DemoLogRecords);
      EXPECT_FALSE(sensor.receivedCommands().contains("@CLR"));
      EXPECT_EQ(p.session.upload.panel().stateText, "Canceled due to communication error.");
    }
  }
}
