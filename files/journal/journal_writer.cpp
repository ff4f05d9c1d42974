/*
 * Encodes header, records, events and marks as CRC-protected blocks in one fixed buffer and moves
 * them to an exclusively created file. Each write method follows the same path: beginBlock
 * reserves room, Put fills in the payload, endBlock adds the CRC and counts the block as buffered.
 * create() must succeed first, and sync() or seal() is what carries blocks to the disk. All
 * methods share fd: any failure closes it through fail(), and from then on beginBlock gives null
 * and sync() returns at once.
 */
#include "files/journal/journal_writer.h"

#include <zlib.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cerrno>
#include <cstring>

#include "data/recording.h"
#include "files/journal/journal_lock.h"

#if defined(Q_OS_WIN)
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

#if defined(Q_OS_WIN)

// Exclusive creation makes a taken name fail with EEXIST instead of opening the file, and create()
// relies on that to try the next one. Binary mode stops the runtime from expanding newline bytes,
// which would break sizes and CRCs.
int openNew(const QString &path) {
  int fd = -1;
  const int error =
      _wsopen_s(&fd, reinterpret_cast<const wchar_t *>(path.utf16()),
                _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _SH_DENYWR, _S_IREAD | _S_IWRITE);
  // The function returns its error, while create() reads errno as on the other platforms.
  if (error != 0) errno = error;
  return error == 0 ? fd : -1;
}

qint64 systemWrite(int fd, const char *data, qint64 size) {
  // The cast loses nothing, as at most BufferSize bytes are handed over.
  return _write(fd, data, static_cast<unsigned>(size));
}

bool syncToDisk(int fd) {
  return _commit(fd) == 0;
}

// NTFS logs its folder entries itself.
bool syncFolder(const QString &) {
  return true;
}

void closeDescriptor(int fd) {
  _close(fd);
}

void removeFile(const QString &path) {
  _wunlink(reinterpret_cast<const wchar_t *>(path.utf16()));
}

#else

int openNew(const QString &path) {
  // O_EXCL gives the EEXIST that create() waits for; O_CLOEXEC keeps child programs from
  // inheriting the descriptor.
  return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}

qint64 systemWrite(int fd, const char *data, qint64 size) {
  return ::write(fd, data, static_cast<size_t>(size));
}

// Forces the file's data to the disk; false when the system says it could not.
bool syncToDisk(int fd) {
#if defined(Q_OS_MACOS)
  // fsync on macOS leaves the data in the drive's cache; only F_FULLFSYNC writes it through.
  return fcntl(fd, F_FULLFSYNC) == 0 || fsync(fd) == 0;
#else
  // Leaves out metadata such as timestamps but still writes the file's size, without which the
  // appended blocks could not be read back.
  return fdatasync(fd) == 0;
#endif
}

// A new file's name lives in its folder: without this a power cut can lose the entry, and with it
// the whole journal. Some file systems cannot sync a folder (EINVAL); their entries are safe anyway.
bool syncFolder(const QString &folder) {
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0 || errno == EINVAL;
  // Closing may change errno, and create() reports the cause from it after this returns.
  const int error = errno;
  ::close(fd);
  errno = error;
  return synced;
}

void closeDescriptor(int fd) {
  ::close(fd);
}

void removeFile(const QString &path) {
  ::unlink(QFile::encodeName(path).constData());
}

#endif

// What the operator reads when the journal cannot be written: the usual causes in words, others
// as the system names them.
QString causeOf(int error) {
  switch (error) {
    case ENOSPC:
      return QCoreApplication::translate("Journal", "the disk is full");
#if defined(EDQUOT)
    // Not every platform defines this code.
    case EDQUOT:
      return QCoreApplication::translate("Journal", "the disk quota is used up");
#endif
    case EROFS:
      return QCoreApplication::translate("Journal", "the disk is read-only");
    case EACCES:
    case EPERM:
      return QCoreApplication::translate("Journal", "no permission to write in the data folder");
    case EIO:
      return QCoreApplication::translate("Journal", "the disk reported an input/output error");
    default:
      break;
  }
  return QString::fromLocal8Bit(std::strerror(error));
}

// Writes fields one after the other without a bounds check. What is put must add up to exactly the
// payload size given to beginBlock, or the CRC lands in the wrong place.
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
  // Cut by UTF-8 bytes, not characters, as in writeHeader's size sum. The two must agree.
  void text(const QString &value) { bytes(value.toUtf8().left(journal::MaxIdBytes)); }
  // The length goes into one byte, so callers must keep it at 255 or less.
  void bytes(const QByteArray &bytes) {
    *p++ = static_cast<uchar>(bytes.size());
    std::memcpy(p, bytes.constData(), static_cast<size_t>(bytes.size()));
    p += bytes.size();
  }

 private:
  uchar *p;
};

// The counterpart of the reader's recordKindOf: a new kind needs a block type in both.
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

JournalWriter::JournalWriter() : writeCall(systemWrite), buffer(std::make_unique<char[]>(BufferSize)) {}

JournalWriter::~JournalWriter() {
  // Blocks still in the buffer are dropped, not written. Call sync() or seal() first to keep them.
  abandon();
}

bool JournalWriter::create(const QString &folder, const QString &stem) {
  // Also closes a journal left open, and with the error text cleared a writer that had failed can
  // be used again.
  abandon();
  errorText.clear();
  filePath.clear();
  used = 0;
  unsynced = false;
  const QDir dir(folder);
  // Stem "a" is tried as a, a_2, a_3 and so on up to a_99. The loop ends as soon as fd is valid.
  for (int n = 1; n <= MaxNamesPerStem && fd < 0; ++n) {
    const QString name =
        (n == 1 ? stem : stem + u'_' + QString::number(n)) + QLatin1StringView(journal::Extension);
    const QString path = dir.filePath(name);
    fd = openNew(path);
    if (fd < 0) {
      // Only a taken name is worth another try; a full disk or a missing permission would stop the
      // next name too.
      if (errno == EEXIST) continue;
      fail(errno);
      return false;
    }
    // Only a recovery looking at the file this instant can hold the lock: the name goes to it.
    if (!JournalLock::lockDescriptor(fd)) {
      // Closed before the removal, because Windows does not delete a file that is open like this.
      // It also sets fd back to -1, which keeps the loop going.
      closeFile();
      removeFile(path);
      continue;
    }
    filePath = path;
  }
  // Reached without a descriptor only when every name was taken or lost to another lock holder.
  if (fd < 0) {
    fail(EEXIST);
    return false;
  }
  // The file header goes to the start of the empty buffer without block framing: magic, version at
  // byte 4, and a zero field at byte 6.
  char *p = buffer.get();
  std::memcpy(p, journal::Magic, sizeof journal::Magic);
  qToLittleEndian(journal::Version, p + 4);
  qToLittleEndian(uint16_t{0}, p + 6);
  used = journal::FileHeaderSize;
  sync();
  // The contents come first, then the folder entry. A failed sync() has already kept its own
  // cause.
  if (!failed() && !syncFolder(folder)) fail(errno);
  return !failed();
}

char *JournalWriter::beginBlock(uint8_t type, size_t payloadSize) {
  if (fd < 0) return nullptr;
  const size_t size = payloadSize + journal::BlockOverhead;
  // Blocks are not split across buffer fills. With 65500 bytes used, a block of 60 would end at
  // 65560, beyond 65536, so the buffer is written out first. A single block must fit into an empty
  // buffer.
  if (used + size > BufferSize && !writeOut()) return nullptr;
  char *block = buffer.get() + used;
  block[0] = static_cast<char>(type);
  qToLittleEndian(static_cast<uint16_t>(payloadSize), block + 1);
  return block;
}

void JournalWriter::endBlock(char *block, size_t payloadSize) {
  // The CRC covers the type and size bytes too, so damage there is noticed as well. A payload of 5
  // gives 8 covered bytes, the CRC at offset 8 and 12 bytes in all.
  const size_t covered = 3 + payloadSize;
  qToLittleEndian(
      static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef *>(block), static_cast<uInt>(covered))),
      block + covered);
  // Only now does the block count as buffered; until here the next beginBlock would reuse its
  // place.
  used += covered + 4;
}

void JournalWriter::writeHeader(const journal::Header &header) {
  // Worked out ahead because beginBlock stores the size before the payload. The 2 stands for two
  // length bytes: ids of 4 and 0 bytes add 6.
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

// Fields passed to le() without a cast take their width from Sample. Changing such a type there
// changes the file layout, which readRecord must match.
void JournalWriter::writeRecord(int ch, RecordKind kind, const Sample &r) {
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

void JournalWriter::writeMark(int list, int row, const MarkDetails &details) {
  // Cut before the size is computed, so the size, the length byte and the bytes copied agree.
  const QByteArray label = details.label.toUtf8().left(journal::MarkLabelBytes);
  const size_t size = journal::MarkFixedSize + 1 + static_cast<size_t>(label.size());
  char *block = beginBlock(journal::MarkBlock, size);
  if (!block) return;
  Put put(block + 3);
  put.le(static_cast<uint8_t>(list));
  put.le(static_cast<qint32>(row));
  put.f64(details.duration);
  put.le(static_cast<uint8_t>(details.channel));
  put.bytes(label);
  endBlock(block, size);
}

// The reader accepts this block only for the operator's list, and takes a toRow of -1 as a
// deletion.
void JournalWriter::writeMarkMove(int list, int row, int toRow) {
  char *block = beginBlock(journal::MarkMoveBlock, journal::MarkMovePayloadSize);
  if (!block) return;
  Put put(block + 3);
  put.le(static_cast<uint8_t>(list));
  put.le(static_cast<qint32>(row));
  put.le(static_cast<qint32>(toRow));
  endBlock(block, journal::MarkMovePayloadSize);
}

bool JournalWriter::writeOut() {
  // A write may take only part of the data: if 600 of 1000 bytes go, the next call offers the
  // remaining 400.
  for (size_t done = 0; done < used;) {
    const qint64 written = writeCall(fd, buffer.get() + done, static_cast<qint64>(used - done));
    // Interrupted by a signal before anything was written, so the same piece is tried again.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A result of 0 sets no errno, so it is reported as a full disk instead of looping forever.
      fail(written < 0 ? errno : ENOSPC);
      return false;
    }
    done += static_cast<size_t>(written);
  }
  used = 0;
  // The system has the bytes now, but a power cut could still lose them. This keeps pending() true
  // until sync() succeeds.
  unsynced = true;
  return true;
}

void JournalWriter::sync() {
  // Even with an empty buffer it goes on to the disk sync, since earlier fills may have been
  // written without one.
  if (fd < 0 || !writeOut()) return;
  if (!syncToDisk(fd)) {
    fail(errno);
    return;
  }
  unsynced = false;
}

void JournalWriter::seal() {
  // An empty payload, so the CRC covers just the type and size bytes. After a failure `block` is
  // null and sync() does nothing.
  char *block = beginBlock(journal::CloseBlock, 0);
  if (block) endBlock(block, 0);
  sync();
}

void JournalWriter::abandon() {
  closeFile();
  used = 0;
  unsynced = false;
}

void JournalWriter::fail(int error) {
  // Only the first cause is kept, as later errors may merely follow from it.
  if (errorText.isEmpty()) errorText = causeOf(error);
  // Setting fd to -1 here is what makes later calls do nothing.
  closeFile();
  used = 0;
}

void JournalWriter::closeFile() {
  if (fd >= 0) closeDescriptor(fd);
  // Reset so that a second call cannot close a descriptor number the system has since given to
  // another file.
  fd = -1;
}
