/*
 * Turns a journal's raw bytes into visitor calls and a JournalRead summary, salvaging what it can
 * from damaged stretches. Reader::run walks the offsets through Blocks, which judges by size and
 * CRC alone whether a block starts there. accept then decides whether that block fits the state
 * gathered so far and decodes its payload with Get. The state sits in one JournalRead, whose
 * per-channel record counts double as the next index expected. A record that arrives before any
 * header triggers a second scan, assumedHeader, so that the visitor still gets a header before its
 * first record.
 */
#include "files/journal/journal_reader.h"

#include <zlib.h>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "data/acquisition.h"
#include "data/recording.h"

namespace journal {

namespace {

// Reads little-endian fields from a payload whose length has been checked.
class Get {
 public:
  // Keeps pointers only, so the bytes must outlive it. Copying a Get copies the position, and the
  // copy then advances on its own.
  Get(const uchar *at, const uchar *end) : p(at), end(end) {}
  template <typename T>
  T le() {
    // No look at `end` here: plausibleSize has already settled that the fixed fields fit. A field
    // added to a payload needs its size constant raised as well.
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
  // One length byte, then that many UTF-8 bytes. The length comes from the file, so it is held
  // against what is left: a length of 5 with 4 bytes remaining fails and leaves `value` as it was.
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

// Fills `h` field by field, in the order JournalWriter::writeHeader puts them, so on failure `h`
// can be partly overwritten. Its content counts only once the caller has set hasHeader.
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
  // Tested as a plain number before the cast, so h.mode is never given a value beyond the last
  // mode.
  if (mode > journal::Header::Upload) return false;
  h.mode = static_cast<journal::Header::Mode>(mode);
  // Bytes left over after the four texts mean the layout is not this one. The indexes were read as
  // unsigned bytes, so an upper bound is enough to keep them inside their tables.
  return get.atEnd() && h.channels >= 1 && h.channels <= 2 && h.rateIndex < RateCount &&
         h.accRange < AccRangeCount && h.gyroRange < GyroRangeCount;
}

// Expects the channel byte to be consumed already. The order and widths must mirror
// JournalWriter::writeRecord, since nothing in the payload names its fields.
void readRecord(Get &get, Sample &r) {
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

// Call it only for types that isRecordBlock accepts: any other type would come out as a Sample.
RecordKind recordKindOf(uint8_t type) {
  if (type == journal::RepeatBlock) return RecordKind::Repeat;
  if (type == journal::BlankBlock) return RecordKind::Blank;
  return RecordKind::Sample;
}

bool isRecordBlock(uint8_t type) {
  return type == journal::SampleBlock || type == journal::RepeatBlock || type == journal::BlankBlock;
}

// The payload sizes a block of this type can have.
bool plausibleSize(uint8_t type, size_t size) {
  switch (type) {
    case journal::HeaderBlock:
      // The upper bound is four ids, each a length byte and at most MaxIdBytes. The lower bound
      // leaves the length bytes out; readHeader turns down a payload that ends before them.
      return size >= journal::HeaderFixedSize &&
             size <= journal::HeaderFixedSize + 4 * (1 + journal::MaxIdBytes);
    case journal::SampleBlock:
    case journal::RepeatBlock:
    case journal::BlankBlock:
      return size == journal::RecordPayloadSize;
    case journal::EventBlock:
      return size == journal::EventPayloadSize;
    case journal::CloseBlock:
      return size == 0;
    case journal::MarkBlock:
      // The extra byte is the label's length, present even when the label is empty.
      return size >= journal::MarkFixedSize + 1 &&
             size <= journal::MarkFixedSize + 1 + journal::MarkLabelBytes;
    case journal::MarkMoveBlock:
      return size == journal::MarkMovePayloadSize;
    default:
      return false;
  }
}

struct Block {
  uint8_t type = 0;
  const uchar *payload = nullptr;
  size_t size = 0;
  qint64 end = 0;  // offset just after it

  Get get() const { return Get(payload, payload + size); }
  // Needs a payload of at least one byte, so check the type first: a closing block has none.
  int channel() const { return payload[0]; }
};

// A journal's bytes seen as blocks: whether a whole block with a passing CRC starts at an offset.
class Blocks {
 public:
  explicit Blocks(QByteArrayView bytes)
      : data(reinterpret_cast<const uchar *>(bytes.data())), total(bytes.size()) {}

  qint64 size() const { return total; }
  const uchar *at(qint64 offset) const { return data + offset; }

  // Leaves `block` untouched unless it returns true. Layout: type byte, two-byte size, payload,
  // four-byte CRC.
  bool blockAt(qint64 offset, Block &block) const {
    if (total - offset < journal::BlockOverhead) return false;
    const uchar *start = data + offset;
    const uint8_t type = start[0];
    const size_t size = qFromLittleEndian<uint16_t>(start + 1);
    // The size is still unproven here. Checking it against the type and the bytes left keeps the
    // CRC from running past the end, and spares most offsets of a search the cost of a CRC.
    if (!plausibleSize(type, size) || static_cast<size_t>(total - offset) < size + journal::BlockOverhead)
      return false;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(start), static_cast<uInt>(3 + size));
    if (crc != qFromLittleEndian<uint32_t>(start + 3 + size)) return false;
    block.type = type;
    block.payload = start + 3;
    block.size = size;
    block.end = offset + static_cast<qint64>(size) + journal::BlockOverhead;
    return true;
  }

  // The first offset from `offset` on where a whole block starts, or the end.
  qint64 nextBlock(qint64 offset, Block &block) const {
    // Goes byte by byte because the size field of a damaged block cannot be used to jump to the
    // next one.
    for (; offset < total; ++offset)
      if (blockAt(offset, block)) return offset;
    return total;
  }

 private:
  const uchar *data;
  qint64 total;
};

// The header of a journal whose header block is lost, from its records from `offset` on: the
// channels they use, the first one's time as the start, the rate from the median step between
// consecutive samples of channel 1 when it is near one of the sensor's rates, the rest defaults.
journal::Header assumedHeader(const Blocks &blocks, qint64 offset, bool &rateFromTimes) {
  journal::Header h;
  h.fatThick[0] = h.fatThick[1] = ThickDefault / 10.0;
  h.started = 0;
  std::vector<double> stepsMs;
  // Not -1: a first record of index 0 would then pass as the successor of a record that never was,
  // and give a step measured from time 0.
  qint64 lastIndex = -2;
  DateTime lastTime = 0;
  Block block;
  while ((offset = blocks.nextBlock(offset, block)) < blocks.size()) {
    offset = block.end;
    // Checked before the channel count is raised, so one odd record cannot push it above 2.
    if (!isRecordBlock(block.type) || block.channel() > 1) continue;
    Get get = block.get();
    const int ch = get.le<uint8_t>();
    Sample record;
    readRecord(get, record);
    h.channels = std::max(h.channels, ch + 1);
    if (h.started == 0) h.started = record.time;
    // Repeats and blanks do not move lastIndex either. With sample 4, repeat 5 and sample 6, the
    // step from 4 to 6 is not counted, as 6 is not 4 + 1.
    if (ch != 0 || block.type != journal::SampleBlock) continue;
    // Times are in days, and a day has 86400000 ms.
    const double stepMs = (record.time - lastTime) * 86400000.0;
    // The cap bounds only the steps kept. The scan still runs to the end, because the second
    // channel may first show up late.
    if (record.index == lastIndex + 1 && std::isfinite(stepMs) && stepsMs.size() < 255)
      stepsMs.push_back(stepMs);
    lastIndex = record.index;
    lastTime = record.time;
  }
  rateFromTimes = false;
  if (stepsMs.empty()) return h;
  // Puts just the middle element in its place, without a full sort. The median shrugs off a few
  // odd steps; with four steps it is the third smallest.
  std::nth_element(stepsMs.begin(), stepsMs.begin() + stepsMs.size() / 2, stepsMs.end());
  const double step = stepsMs[stepsMs.size() / 2];
  for (int rate = 0; rate < RateCount; ++rate) {
    // A step of 10 ms matches intervals between about 6.7 and 15 ms. If several match, the last in
    // the table wins.
    if (step > RateInterval[rate] / 1.5 && step < RateInterval[rate] * 1.5) {
      h.rateIndex = rate;
      rateFromTimes = true;
    }
  }
  return h;
}

class Reader {
 public:
  Reader(QByteArrayView bytes, JournalVisitor *visitor) : blocks(bytes), visitor(visitor) {}

  JournalRead run() {
    read.totalBytes = blocks.size();
    if (blocks.size() < journal::FileHeaderSize) return read;
    // Blocks start right after the file header, whether or not its magic is intact.
    qint64 at = journal::FileHeaderSize;
    qint64 badFrom = -1;
    if (std::memcmp(blocks.at(0), journal::Magic, sizeof journal::Magic) == 0) {
      if (qFromLittleEndian<uint16_t>(blocks.at(4)) > journal::Version) {
        read.status = JournalRead::NewerVersion;
        return read;
      }
    } else {
      // A journal whose magic is damaged still has its blocks; anything else has none.
      Block block;
      if (blocks.nextBlock(at, block) == blocks.size()) return read;
      // The damaged stretch starts at byte 0, so the file header's own bytes enter skippedBytes
      // once a block is accepted.
      badFrom = 0;
    }
    read.status = JournalRead::Read;
    read.goodBytes = at;
    while (at < blocks.size()) {
      Block block;
      const bool whole = blocks.blockAt(at, block);
      // A good CRC is not enough: accept also changes the state and calls the visitor, so it must
      // run once per block and in file order.
      if (whole && accept(at, block)) {
        // The stretch is booked only when a good block ends it. With badFrom 500 and this block at
        // 620, damaged grows by 1 and skippedBytes by 120. Damage that runs to the end of the file
        // shows in `cut` alone.
        if (badFrom >= 0) {
          ++read.damaged;
          read.skippedBytes += at - badFrom;
          badFrom = -1;
        }
        at = read.goodBytes = block.end;
        continue;
      }
      // Only the first bad offset is kept, so neighbouring bad blocks count as one stretch.
      if (badFrom < 0) badFrom = at;
      // A whole block that does not fit here is skipped as a whole.
      at = whole ? block.end : blocks.nextBlock(at + 1, block);
    }
    read.cut = read.goodBytes < read.totalBytes;
    return read;
  }

 private:
  // One good block against what came before; false when it makes no sense there.
  bool accept(qint64 at, const Block &block) {
    Get get = block.get();
    if (read.finished && !editsMarks(block)) return false;
    switch (block.type) {
      case journal::HeaderBlock:
        // hasHeader is tested first, so a second header cannot overwrite the one in use, even if
        // that one was assumed.
        if (read.hasHeader || !readHeader(get, read.header)) return false;
        read.hasHeader = true;
        if (visitor) visitor->header(read.header);
        return true;
      case journal::SampleBlock:
      case journal::RepeatBlock:
      case journal::BlankBlock:
        return acceptRecord(at, block.type, get);
      case journal::EventBlock: {
        if (!read.hasHeader) return false;
        const int list = get.le<uint8_t>();
        const qint32 value = get.le<qint32>();
        // List 0 and one list per channel are possible, so `list` may equal the channel count. The
        // value may equal MaxSamples, one past the last record index.
        if (list > read.header.channels || value < 0 || value > MaxSamples) return false;
        ++read.events;
        if (visitor) visitor->event(list, value);
        return true;
      }
      case journal::MarkBlock: {
        const int list = get.le<uint8_t>();
        const qint32 row = get.le<qint32>();
        MarkDetails details;
        details.duration = get.f64();
        details.channel = get.le<uint8_t>();
        // The order matters: the label is decoded only after the place is found valid. The negated
        // comparison also turns down a NaN duration, which `< 0` would let through.
        if (!read.hasHeader || !markPlace(list, row) || !get.text(details.label) || !get.atEnd() ||
            details.channel > 2 || !(details.duration >= 0))
          return false;
        ++read.events;
        if (visitor) visitor->mark(list, row, details);
        return true;
      }
      case journal::MarkMoveBlock: {
        const int list = get.le<uint8_t>();
        const qint32 row = get.le<qint32>();
        const qint32 toRow = get.le<qint32>();
        // A toRow of -1 deletes the mark, so it is let past the row check.
        if (!read.hasHeader || list != OperatorEvents || !markPlace(list, row) ||
            (toRow != -1 && !markPlace(list, toRow)))
          return false;
        ++read.events;
        if (visitor) visitor->markMove(row, toRow);
        return true;
      }
      case journal::CloseBlock:
        if (!read.hasHeader) return false;
        read.finished = true;
        return true;
      default:
        return false;
    }
  }

  // What may follow the closing block: the operator's marks placed, described, moved or deleted
  // while the ended measurement's record waited to be saved.
  static bool editsMarks(const Block &block) {
    // Only the list byte is looked at here; accept's own checks still follow.
    if (block.type == journal::EventBlock) return block.payload[0] == OperatorEvents;
    return block.type == journal::MarkBlock || block.type == journal::MarkMoveBlock;
  }

  bool markPlace(int list, qint32 row) const {
    return list <= read.header.channels && row >= 0 && row <= MaxSamples;
  }

  // A record stands at its channel's next index; one further on follows lost records, which come
  // back as blank fillers with its time and battery, as the store fills a gap it is told of.
  bool acceptRecord(qint64 at, uint8_t type, Get get) {
    const int ch = get.le<uint8_t>();
    if (ch > 1) return false;
    // Comes after the channel check, so a record of an impossible channel cannot start the scan,
    // and before the checks below, which need the channel count.
    if (!read.hasHeader) assumeHeader(at);
    Sample record;
    readRecord(get, record);
    // records[ch] is the next free index, so a lower one was already read. The MaxSamples bound
    // also limits how many blanks the loop below can make.
    if (ch >= read.header.channels || record.index < read.records[ch] || record.index >= MaxSamples)
      return false;
    // With 10 records stored and index 13 arriving, blanks 10, 11 and 12 are stored first and the
    // count ends at 14.
    while (read.records[ch] < record.index) {
      Sample blank = Recording::BlankData;
      blank.seq = lastSeq[ch];
      blank.index = read.records[ch];
      blank.time = record.time;
      blank.vbat = record.vbat;
      store(ch, RecordKind::Blank, blank);
      ++read.blanksFilled;
    }
    store(ch, recordKindOf(type), record);
    return true;
  }

  void store(int ch, RecordKind kind, const Sample &record) {
    // The count goes up by one per record, fillers included, which keeps it equal to the next
    // index. Store nothing without going through here.
    ++read.records[ch];
    read.samples = std::max(read.samples, read.records[ch]);
    read.lastTime[ch] = record.time;
    lastSeq[ch] = record.seq;
    if (visitor) visitor->record(ch, kind, record);
  }

  void assumeHeader(qint64 at) {
    // The scan starts at the very record being accepted, so its channel and time are taken into
    // account.
    read.header = assumedHeader(blocks, at, read.rateFromTimes);
    read.hasHeader = read.headerAssumed = true;
    if (visitor) visitor->header(read.header);
  }

  Blocks blocks;
  JournalVisitor *visitor;
  JournalRead read;
  uint8_t lastSeq[2] = {0, 0};
};

}  // namespace

JournalRead readJournal(QByteArrayView bytes, JournalVisitor *visitor) {
  return Reader(bytes, visitor).run();
}

}  // namespace journal
