#include "files/journal/journal_lock.h"

#include <QFile>
#include <cerrno>
#include <utility>

#if defined(Q_OS_WIN)
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

JournalLock::JournalLock(JournalLock &&other) noexcept : fd(std::exchange(other.fd, -1)) {}

JournalLock &JournalLock::operator=(JournalLock &&other) noexcept {
  if (this != &other) {
    release();
    fd = std::exchange(other.fd, -1);
  }
  return *this;
}

#if defined(Q_OS_WIN)

// Windows locks are mandatory: a range far past any journal's end keeps the bytes readable.
bool JournalLock::lockDescriptor(int descriptor) {
  OVERLAPPED at = {};
  at.OffsetHigh = 0x40000000;
  return LockFileEx(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)),
                    LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0 ||
         GetLastError() != ERROR_LOCK_VIOLATION;
}

JournalLock JournalLock::take(const QString &path) {
  JournalLock lock;
  int descriptor = -1;
  if (_wsopen_s(&descriptor, reinterpret_cast<const wchar_t *>(path.utf16()),
                _O_RDONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, 0) != 0)
    return lock;
  if (lockDescriptor(descriptor)) {
    lock.fd = descriptor;
  } else {
    _close(descriptor);
  }
  return lock;
}

void JournalLock::release() {
  if (fd >= 0) _close(std::exchange(fd, -1));
}

#else

// flock rather than fcntl's record locks: a flock belongs to the open file, so two recordings in
// one process exclude each other too, and closing another descriptor of the file keeps it.
bool JournalLock::lockDescriptor(int descriptor) {
  return flock(descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

JournalLock JournalLock::take(const QString &path) {
  JournalLock lock;
  const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return lock;
  if (lockDescriptor(descriptor)) {
    lock.fd = descriptor;
  } else {
    ::close(descriptor);
  }
  return lock;
}

void JournalLock::release() {
  if (fd >= 0) ::close(std::exchange(fd, -1));
}

#endif
