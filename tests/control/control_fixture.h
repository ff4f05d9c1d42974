#pragma once

#include <gtest/gtest.h>

#include "control/measurement_session.h"
#include "protocol/fake_sensor.h"
#include "protocol/packet_bytes.h"
#include "support/session_rig.h"

// Measurement control over fake sensors, a recording window and a scripted operator, shared by
// the control tests.
struct Control : ::testing::Test, SessionRig<> {
  FakeSensor sensorA{QStringLiteral("Rk730-000001-001")};
  FakeSensor sensorB{QStringLiteral("Rk730-000002-002")};
  FakeSensor other{QStringLiteral("Rk730-000009-009")};
  QStringList autoOffSensors{QStringLiteral("000002-002")};
  MeasurementControl &control = session.control;
  LinkState &links = session.links;

  void SetUp() override {
    clock.set(encodeDateTime(2022, 10, 12, 9, 30, 4, 600));
    autoOff = [this](const QString &id) { return autoOffSensors.contains(id); };
    control.foundDevices = {&other, &sensorA, &sensorB};
  }
  void choose(std::initializer_list<const char *> ids) {
    choices.count = 0;
    for (const char *id : ids) choices.serials[choices.count++] = QString::fromLatin1(id);
  }
  void notify(FakeSensor &sensor, const QByteArray &bytes) {
    session.receiver.onNotification({sensor, NotifyUUID, bytes});
  }
  // A one-channel measurement of sensor A that has recorded `samples` samples.
  void measure(int samples) {
    choose({"000001-001"});
    ASSERT_TRUE(control.start(StartMode::Measurement, choices));
    control.onConnected(sensorA);
    for (int i = 0; i < samples; ++i)
      notify(sensorA, packet_bytes::framed(packet_bytes::sampleBody(static_cast<uint8_t>(i))));
  }
};
