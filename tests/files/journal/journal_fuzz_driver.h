#pragma once

#include <cstddef>
#include <cstdint>

#include "data/acquisition.h"
#include "data/recording.h"
#include "files/journal/journal_load.h"

// Loads arbitrary bytes as a journal into one store and checks what a loaded record must hold.
// Shared by the libFuzzer target and the seeded test.
struct JournalFuzzDriver {
  Recording store;
  AcquisitionSettings settings;
  JournalLoad load;

  void run(const uint8_t *data, size_t size) {
    load = journal::loadJournalBytes(QByteArrayView(data, static_cast<qsizetype>(size)), store, settings);
  }

  // What broke, or null.
  const char *check() const {
    const JournalRead &read = load.read;
    if (read.goodBytes > read.totalBytes) return "good bytes beyond the end";
    if (read.cut != (read.status == JournalRead::Read && read.goodBytes < read.totalBytes)) return "cut flag";
    if (!load.ok()) return nullptr;
    if (store.ChannelCount < 1 || store.ChannelCount > 2) return "channel count";
    if (settings.RateIndex < 0 || settings.RateIndex >= RateCount) return "rate index";
    int longest = 0;
    for (int ch = 0; ch < 2; ++ch) {
      if (store.count(ch) < 0 || store.count(ch) > MaxSamples) return "channel count of records";
      if (store.count(ch) != read.records[ch]) return "records read and stored differ";
      longest = std::max(longest, store.count(ch));
    }
    if (store.length() != read.samples || store.length() > longest) return "data length";
    if (store.Saved) return "a recovered record counts as saved";
    return nullptr;
  }
};
