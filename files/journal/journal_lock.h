#pragma once

#include <QString>

// The advisory lock on a journal file. The writer holds it on its own descriptor for as long as a
// measurement records into the journal; the program that recovered the journal's record holds it
// until that record is saved or discarded. A journal whose lock another holds is in use: the
// recovery at start-up leaves it alone. The lock goes with the descriptor, so a crashed program
// leaves none behind.
class JournalLock {
 public:
  JournalLock() = default;
  ~JournalLock() { release(); }
  JournalLock(JournalLock &&other) noexcept;
  JournalLock &operator=(JournalLock &&other) noexcept;
  JournalLock(const JournalLock &) = delete;
  JournalLock &operator=(const JournalLock &) = delete;

  // Opens `path` and takes its lock without waiting: not held when another holds it or the file
  // cannot be opened.
  static JournalLock take(const QString &path);
  // Takes the lock on an open descriptor without waiting; it lasts until the descriptor is closed.
  // False only when another holds it: on a file system without locks the journal goes unlocked.
  static bool lockDescriptor(int fd);

  bool held() const { return fd >= 0; }
  void release();

 private:
  int fd = -1;
};
