#include "files/journal/journal_reader.h"

#include <zlib.h>
#include <QtEndian>
#include <algorithm>
#include <cstring>

#include "data/acquisition.h"
#include "data/recording.h"

namespace journal {

namespace {

// Reads little-endian fields from a payload whose length has been checked.
class Get {
 public:
  Get(const uchar *at, const uchar *end) : p(at), end(end) {}
  template <typename T>
  T le() {
    const T value = qFromLittleEndian<T>(p);
    p += sizeof(T);
    return value;
  }
  float f32() {
    const uint32_t bits = le<uint32_t>();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  double f64() {
    const uint64_t bits = le<uint64_t>();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  bool text(QString &value) {
    if (p >= end) return false;
    const int size = *p++;
    if (end - p < size) return false;
    value = QString::fromUtf8(reinterpret_cast<const char *>(p), size);
    p += size;
    return true;
  }
  bool atEnd() const { return p == end; }

 private:
  const uchar *p;
  const uchar *end;
};

bool readHeader(Get &get, journal::Header &h) {
  const int mode = get.le<uint8_t>();
  h.channels = get.le<uint8_t>();
  h.rateIndex = get.le<uint8_t>();
  h.accRange = get.le<uint8_t>();
  h.gyroRange = get.le<uint8_t>();
  h.fatThick[0] = get.f64();
  h.fatThick[1] = get.f64();
  h.storageCount = get.le<qint64>();
  h.started = get.f64();
  for (int ch = 0; ch < 2; ++ch) {
    if (!get.text(h.targetId[ch]) || !get.text(h.dataId[ch])) return false;
  }
  if (mode > journal::Header::Upload) return false;
  h.mode = static_cast<journal::Header::Mode>(mode);
  return get.atEnd() && h.channels >= 1 && h.channels <= 2 && h.rateIndex < RateCount &&
         h.accRange < AccRangeCount && h.gyroRange < GyroRangeCount;
}

void readRecord(Get &get, SAMPLE_DATA_TYPE &r) {
  r.time = get.f64();
  r.seq = get.le<uint8_t>();
  r.index = get.le<qint32>();
  r.vbat = get.f32();
  for (float &a : r.acc) a = get.f32();
  for (float &g : r.gyr) g = get.f32();
  r.status = get.le<uint16_t>();
  r.oxhb = get.f32();
  r.dxhb = get.f32();
  r.tohb = get.f32();
  r.sto2 = get.f32();
  r.chk1 = get.le<uint16_t>();
  r.chk2 = get.le<uint16_t>();
}

RecordKind recordKindOf(uint8_t type) {
  if (type == journal::RepeatBlock) return RecordKind::Repeat;
  if (type == journal::BlankBlock) return RecordKind::Blank;
  return RecordKind::Sample;
}

// One block's payload against what came before; false when it makes no sense there.
bool acceptBlock(uint8_t type, Get get, size_t size, JournalRead &read, JournalVisitor *visitor) {
  switch (type) {
    case journal::HeaderBlock: {
      if (read.hasHeader || size < journal::HeaderFixedSize || !readHeader(get, read.header)) return false;
      read.hasHeader = true;
      if (visitor) visitor->header(read.header);
      return true;
    }
    case journal::SampleBlock:
    case journal::RepeatBlock:
    case journal::BlankBlock: {
      if (!read.hasHeader || size != journal::RecordPayloadSize) return false;
      const int ch = get.le<uint8_t>();
      if (ch >= read.header.channels || read.records[ch] >= MaxSamples) return false;
      SAMPLE_DATA_TYPE record;
      readRecord(get, record);
      ++read.records[ch];
      if (type == journal::SampleBlock) read.samples = std::max(read.samples, read.records[ch]);
      read.lastTime[ch] = record.time;
      if (visitor) visitor->record(ch, recordKindOf(type), record);
      return true;
    }
    case journal::EventBlock: {
      if (!read.hasHeader || size != journal::EventPayloadSize) return false;
      const int list = get.le<uint8_t>();
      const qint32 value = get.le<qint32>();
      if (list > read.header.channels || value < 0 || value > MaxSamples) return false;
      if (visitor) visitor->event(list, value);
      return true;
    }
    case journal::CloseBlock:
      if (size != 0) return false;
      read.finished = true;
      return true;
    default:
      return false;
  }
}

}  // namespace

JournalRead readJournal(QByteArrayView bytes, JournalVisitor *visitor) {
  JournalRead read;
  read.totalBytes = bytes.size();
  const auto *data = reinterpret_cast<const uchar *>(bytes.data());
  if (bytes.size() < journal::FileHeaderSize || std::memcmp(data, journal::Magic, sizeof journal::Magic) != 0)
    return read;
  if (qFromLittleEndian<uint16_t>(data + 4) > journal::Version) {
    read.status = JournalRead::NewerVersion;
    return read;
  }
  read.status = JournalRead::Read;
  qint64 at = journal::FileHeaderSize;
  read.goodBytes = at;
  while (at < read.totalBytes && !read.finished) {
    if (read.totalBytes - at < journal::BlockOverhead) break;
    const uchar *block = data + at;
    const uint8_t type = block[0];
    const size_t size = qFromLittleEndian<uint16_t>(block + 1);
    if (static_cast<size_t>(read.totalBytes - at) < size + journal::BlockOverhead) break;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(block), static_cast<uInt>(3 + size));
    if (crc != qFromLittleEndian<uint32_t>(block + 3 + size)) break;
    if (!acceptBlock(type, Get(block + 3, block + 3 + size), size, read, visitor)) break;
    at += static_cast<qint64>(size) + journal::BlockOverhead;
    read.goodBytes = at;
  }
  read.cut = read.goodBytes < read.totalBytes;
  return read;
}

}  // namespace journal
