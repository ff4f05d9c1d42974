#pragma once

#include <cstddef>
#include <cstdint>

#include "control/sample_acceptance.h"
#include "control/upload_progress.h"
#include "data/acquisition.h"
#include "data/activity.h"
#include "data/clock.h"
#include "data/recording.h"
#include "protocol/link_state.h"
#include "protocol/packet_decoding.h"
#include "protocol/reassembly.h"

struct BleNotification;

// The sensors' notifications: which channel sent them, reassembly into packets, and the decoding
// of each packet body into the store through sample acceptance or into the upload's settings.
class PacketReceiver {
 public:
  PacketReceiver(Recording &store, const MeasurementActivity &activity, AcquisitionSettings &settings,
                 LinkState &links, const Clock &clock, SampleAcceptance &acceptance, UploadProgress &upload);

  // The platform's notification event: the bytes go to the channel whose sensor sent them on its
  // notify characteristic.
  void onNotification(const BleNotification &notification);
  // The bytes of one notification of channel ch.
  void receive(int ch, const uint8_t *data, size_t size);
  // Decodes a finished body of channel ch; `left` counts the notification's bytes after it.
  void decodePacket(int ch, PacketBody body, int left);

  Reassembly reassembly;

 private:
  void acceptLogHeader(int ch, PacketBody body);

  Recording &store;
  const MeasurementActivity &activity;
  AcquisitionSettings &settings;
  LinkState &links;
  const Clock &clock;
  SampleAcceptance &acceptance;
  UploadProgress &upload;
};
