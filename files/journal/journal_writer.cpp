#include "files/journal/journal_writer.h"

#include <zlib.h>
#include <QtEndian>
#include <cerrno>
#include <cstring>

#include "data/recording.h"

#if defined(Q_OS_WIN)
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Forces the file's data to the disk; false when the system says it could not.
bool syncToDisk(int fd) {
#if defined(Q_OS_WIN)
  return _commit(fd) == 0;
#elif defined(Q_OS_MACOS)
  // fsync on macOS leaves the data in the drive's cache; only F_FULLFSYNC writes it through.
  return fcntl(fd, F_FULLFSYNC) == 0 || fsync(fd) == 0;
#else
  return fdatasync(fd) == 0;
#endif
}

class Put {
 public:
  explicit Put(char *at) : p(reinterpret_cast<uchar *>(at)) {}
  template <typename T>
  void le(T value) {
    qToLittleEndian(value, p);
    p += sizeof(T);
  }
  void f32(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    le(bits);
  }
  void f64(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    le(bits);
  }
  void text(const QString &value) {
    const QByteArray bytes = value.toUtf8().left(journal::MaxIdBytes);
    *p++ = static_cast<uchar>(bytes.size());
    std::memcpy(p, bytes.constData(), static_cast<size_t>(bytes.size()));
    p += bytes.size();
  }

 private:
  uchar *p;
};

journal::BlockType blockTypeOf(RecordKind kind) {
  switch (kind) {
    case RecordKind::Repeat:
      return journal::RepeatBlock;
    case RecordKind::Blank:
      return journal::BlankBlock;
    case RecordKind::Sample:
      break;
  }
  return journal::SampleBlock;
}

}  // namespace

JournalWriter::JournalWriter() : buffer(std::make_unique<char[]>(BufferSize)) {}

JournalWriter::~JournalWriter() {
  abandon();
}

bool JournalWriter::open(const QString &path) {
  abandon();
  errorText.clear();
  used = 0;
  unsynced = false;
  file.setFileName(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
    fail(file.errorString());
    return false;
  }
  char *p = buffer.get();
  std::memcpy(p, journal::Magic, sizeof journal::Magic);
  qToLittleEndian(journal::Version, p + 4);
  qToLittleEndian(uint16_t{0}, p + 6);
  used = journal::FileHeaderSize;
  sync();
  return !failed();
}

char *JournalWriter::beginBlock(uint8_t type, size_t payloadSize) {
  if (!file.isOpen()) return nullptr;
  const size_t size = payloadSize + journal::BlockOverhead;
  if (used + size > BufferSize && !writeOut()) return nullptr;
  char *block = buffer.get() + used;
  block[0] = static_cast<char>(type);
  qToLittleEndian(static_cast<uint16_t>(payloadSize), block + 1);
  return block;
}

void JournalWriter::endBlock(char *block, size_t payloadSize) {
  const size_t covered = 3 + payloadSize;
  qToLittleEndian(
      static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef *>(block), static_cast<uInt>(covered))),
      block + covered);
  used += covered + 4;
}

void JournalWriter::writeHeader(const journal::Header &header) {
  size_t size = journal::HeaderFixedSize;
  for (int ch = 0; ch < 2; ++ch)
    size += 2 + std::min<size_t>(header.targetId[ch].toUtf8().size(), journal::MaxIdBytes) +
            std::min<size_t>(header.dataId[ch].toUtf8().size(), journal::MaxIdBytes);
  char *block = beginBlock(journal::HeaderBlock, size);
  if (!block) return;
  Put put(block + 3);
  put.le(static_cast<uint8_t>(header.mode));
  put.le(static_cast<uint8_t>(header.channels));
  put.le(static_cast<uint8_t>(header.rateIndex));
  put.le(static_cast<uint8_t>(header.accRange));
  put.le(static_cast<uint8_t>(header.gyroRange));
  put.f64(header.fatThick[0]);
  put.f64(header.fatThick[1]);
  put.le(static_cast<qint64>(header.storageCount));
  put.f64(header.started);
  for (int ch = 0; ch < 2; ++ch) {
    put.text(header.targetId[ch]);
    put.text(header.dataId[ch]);
  }
  endBlock(block, size);
}

void JournalWriter::writeRecord(int ch, RecordKind kind, const SAMPLE_DATA_TYPE &r) {
  char *block = beginBlock(blockTypeOf(kind), journal::RecordPayloadSize);
  if (!block) return;
  Put put(block + 3);
  put.le(static_cast<uint8_t>(ch));
  put.f64(r.time);
  put.le(r.seq);
  put.le(r.index);
  put.f32(r.vbat);
  for (float a : r.acc) put.f32(a);
  for (float g : r.gyr) put.f32(g);
  put.le(r.status);
  put.f32(r.oxhb);
  put.f32(r.dxhb);
  put.f32(r.tohb);
  put.f32(r.sto2);
  put.le(r.chk1);
  put.le(r.chk2);
  endBlock(block, journal::RecordPayloadSize);
}

void JournalWriter::writeEvent(int list, int value) {
  char *block = beginBlock(journal::EventBlock, journal::EventPayloadSize);
  if (!block) return;
  Put put(block + 3);
  put.le(static_cast<uint8_t>(list));
  put.le(static_cast<qint32>(value));
  endBlock(block, journal::EventPayloadSize);
}

bool JournalWriter::writeOut() {
  if (used == 0) return true;
  const qint64 written = file.write(buffer.get(), static_cast<qint64>(used));
  if (written != static_cast<qint64>(used)) {
    fail(file.errorString());
    return false;
  }
  used = 0;
  unsynced = true;
  return true;
}

void JournalWriter::sync() {
  if (!file.isOpen() || !writeOut()) return;
  if (!syncToDisk(file.handle())) {
    fail(QString::fromLocal8Bit(std::strerror(errno)));
    return;
  }
  unsynced = false;
}

void JournalWriter::finish() {
  char *block = beginBlock(journal::CloseBlock, 0);
  if (block) endBlock(block, 0);
  sync();
  abandon();
}

void JournalWriter::abandon() {
  if (file.isOpen()) file.close();
  used = 0;
  unsynced = false;
}

void JournalWriter::fail(const QString &what) {
  if (errorText.isEmpty()) errorText = what.isEmpty() ? QStringLiteral("write error") : what;
  if (file.isOpen()) file.close();
  used = 0;
}
