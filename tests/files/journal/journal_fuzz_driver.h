#pragma once

#include <zlib.h>
#include <QtEndian>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "data/acquisition.h"
#include "data/recording.h"
#include "files/journal/journal_load.h"

// Puts the magic and version back and recomputes the CRC of every block as far as their lengths
// lead, so that a journal with changed bytes reaches the checks of what the blocks hold.
inline void makeChecksPass(uint8_t *data, size_t size) {
  if (size < journal::FileHeaderSize) return;
  std::memcpy(data, journal::Magic, sizeof journal::Magic);
  qToLittleEndian(journal::Version, data + 4);
  for (size_t at = journal::FileHeaderSize; at + journal::BlockOverhead <= size;) {
    const size_t payload = qFromLittleEndian<uint16_t>(data + at + 1);
    if (at + journal::BlockOverhead + payload > size) return;
    qToLittleEndian(static_cast<uint32_t>(crc32(0, data + at, static_cast<uInt>(3 + payload))),
                    data + at + 3 + payload);
    at += journal::BlockOverhead + payload;
  }
}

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
    if (read.skippedBytes < 0 || read.skippedBytes > read.totalBytes) return "skipped bytes";
    if ((read.damaged == 0) != (read.skippedBytes == 0)) return "damaged parts and skipped bytes disagree";
    if (read.blanksFilled > read.records[0] + read.records[1]) return "more blanks filled than records";
    if (!load.ok()) return nullptr;
    if (store.channelCount < 1 || store.channelCount > 2) return "channel count";
    if (settings.rateIndex < 0 || settings.rateIndex >= RateCount) return "rate index";
    int longest = 0;
    for (int ch = 0; ch < 2; ++ch) {
      if (store.count(ch) < 0 || store.count(ch) > MaxSamples) return "channel count of records";
      if (store.count(ch) != read.records[ch]) return "records read and stored differ";
      for (int i = 0; i < store.count(ch); ++i)
        if (store.samples(ch)[i].index != i) return "a record away from its index";
      longest = std::max(longest, store.count(ch));
    }
    if (store.length() != read.samples || store.length() > longest) return "data length";
    if (store.saved) return "a recovered record counts as saved";
    return nullptr;
  }
};
