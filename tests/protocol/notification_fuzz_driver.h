#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "protocol/protocol_rig.h"
#include "support/recording_access.h"

// Feeds arbitrary bytes to reassembly, decoding and acceptance as notifications of a running
// measurement or upload, and checks that the store stays consistent. The first byte chooses the
// situation; then each control byte gives the channel (bit 0), the notification's length (bits
// 1..7) and how far the clock moves.
class NotificationFuzzDriver {
 public:
  void run(const uint8_t *data, size_t size) {
    if (size == 0) return;
    begin(data[0]);
    size_t i = 1;
    while (i < size) {
      const uint8_t control = data[i++];
      const size_t length = std::min<size_t>(control >> 1, size - i);
      rig.clock.set(addMilliseconds(rig.clock.now(), control * 7));
      rig.receiver.receive(control & 1, data + i, length);
      i += length;
    }
  }

  // The first rule the store breaks, or null when it is consistent.
  const char *check() const {
    const Recording &store = rig.store;
    int longest = 0;
    for (int ch = 0; ch < 2; ++ch) {
      if (store.count(ch) < 0 || store.count(ch) > MaxSamples) return "count out of range";
      longest = std::max(longest, store.count(ch));
      for (int i = firstChecked[ch]; i < store.count(ch); ++i) {
        if (store.samples(ch)[i].index != i) return "index differs from the position";
        if (store.samples(ch)[i].status & StatusEvent) return "event bit stored";
      }
      for (const int *event = store.eventList(1 + ch); *event != -1; ++event)
        if (*event < 0 || *event > MaxSamples) return "event index out of range";
    }
    if (store.length() != longest) return "the length is not the longest count";
    return nullptr;
  }

  ProtocolRig rig;

 private:
  void begin(uint8_t situation) {
    rig.receiver.reassembly = Reassembly{};
    rig.acceptance.repaintCount = 0;
    rig.settings.rateIndex = situation % RateCount;
    rig.settings.accRange = situation % AccRangeCount;
    rig.settings.gyroRange = situation % GyroRangeCount;
    rig.view.scrolledBack = situation & 0x40;
    rig.store.checkMode = false;
    rig.activity.end();
    rig.store.packetLost[0] = rig.store.packetLost[1] = false;
    switch (situation >> 3 & 3) {
      case 0:
        rig.startRealTime(1);
        break;
      case 1:
        rig.startRealTime(2);
        break;
      case 2:
        rig.startRealTime(1 + (situation & 1));
        rig.store.checkMode = true;
        rig.activity.start(Activity::Check);
        break;
      default:
        rig.startUpload();
        break;
    }
    firstChecked[0] = firstChecked[1] = 0;
    if (situation & 0x80) {
      // Nearly full: the capacity rules come into play.
      for (int ch = 0; ch < 2; ++ch) {
        RecordingAccess::setCount(rig.store, ch, MaxSamples - 3);
        rig.store.startTime[ch] = rig.clock.now();
        firstChecked[ch] = MaxSamples - 3;
      }
      RecordingAccess::setLength(rig.store, MaxSamples - 3);
    }
  }

  int firstChecked[2] = {0, 0};
};
