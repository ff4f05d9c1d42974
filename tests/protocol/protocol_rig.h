/*
 * Wires the protocol classes over one store, clock and screen held by the struct itself, so tests
 * drive them without a real device. A test calls startRealTime or startUpload to put the objects
 * into a running state, then passes raw bytes to feed, which hands them to the packet receiver.
 * Members are built in declaration order, so whatever a later one is constructed from must stay
 * above it.
 */
#pragma once

#include <QByteArray>

#include "control/packet_receiver.h"
#include "control/sample_acceptance.h"
#include "control/upload_progress.h"
#include "data/acquisition.h"
#include "data/clock.h"
#include "data/recording.h"
#include "data/view_state.h"
#include "protocol/device_commands.h"
#include "protocol/fake_sensor.h"
#include "protocol/link_state.h"
#include "support/recording_window.h"
#include "support/scripted_operator.h"

// The device protocol over a fresh store, with two fake sensors and a window that records what the
// screen sends.
struct ProtocolRig {
  ProtocolRig() {
    clock.set(encodeDateTime(2022, 10, 12, 9, 30, 0));
    store.targetId[0] = QStringLiteral("000001-001");
    store.targetId[1] = QStringLiteral("000002-002");
  }

  // Channel ch linked to its fake sensor and connected.
  void link(int ch) {
    // The link pointers aim into this rig's own devices array, so ch must be 0 or 1 and the links
    // last only as long as the rig.
    FakeSensor &device = devices[ch];
    links.device[ch] = &device;
    links.gattService[ch] = &device.service;
    links.notifyChar[ch] = &device.notifyChar;
    links.writeChar[ch] = &device.writeChar;
    links.connected[ch] = true;
  }
  // A real-time measurement of `channels` channels whose links are up, "Connecting..." shown.
  void startRealTime(int channels) {
    screen.realTimeStarted(channels, false);
    store.resetForRealTime();
    // Set after the reset, so this count stands whatever the reset leaves behind.
    store.channelCount = channels;
    activity.start(Activity::RealTime);
    for (int ch = 0; ch < channels; ++ch) link(ch);
  }
  void startUpload() {
    screen.uploadStarted(1);
    store.resetForUpload();
    store.channelCount = 1;
    activity.start(Activity::Upload);
    // An upload uses channel 0 alone, and its link is in place before the upload opens.
    link(0);
    upload.open();
  }
  void feed(int ch, const QByteArray &bytes) {
    receiver.receive(ch, reinterpret_cast<const uint8_t *>(bytes.constData()),
                     static_cast<size_t>(bytes.size()));
  }

  Recording store;
  MeasurementActivity activity;
  AcquisitionSettings settings;
  ViewState view;
  LinkState links;
  ManualClock clock;
  MeasurementScreenState screen;
  RecordingWindow window{screen};
  ScriptedOperator op;
  FakeSensor devices[2] = {FakeSensor(QStringLiteral("Rk730-000001-001")),
                           FakeSensor(QStringLiteral("Rk730-000002-002"))};
  int saves = 0;
  SaveOutcome saveResult = SaveOutcome::savedAs(QStringLiteral("Data/upload.csv"));
  DeviceCommands commands{links, store, settings, clock};
  // Counts a failed save too; only a successful saveResult marks the store as saved.
  UploadProgress upload{store, activity, view, commands, screen, op, [this] {
                          ++saves;
                          if (saveResult.saved) store.saved = true;
                          return saveResult;
                        }};
  SampleAcceptance acceptance{store, activity, settings, view, screen, upload};
  PacketReceiver receiver{store, activity, settings, links, clock, acceptance, upload};
};
