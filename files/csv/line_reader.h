#pragma once

#include <QtGlobal>
#include <memory>

class QIODevice;

// Reads the measurement file line by line through its own buffer, never the whole file at once.
class LineReader {
 public:
  static constexpr int LineMax = 511;

  explicit LineReader(QIODevice &in);
  ~LineReader();

  // Reads the next line into line and returns its length: bytes up to a line feed, the end of
  // the file, a read error, or LineMax bytes; carriage returns are dropped wherever they occur and
  // the line feed is consumed. A longer line is cut and its rest is the next line. A zero byte
  // follows the stored bytes. 0 for an empty line and at the end of the file.
  int readLine();
  // The last readLine found the end of the file (or a read error) before any byte of a line: it
  // returned no line at all, not an empty one.
  bool atEnd() const { return atEnd_; }

  char line[LineMax + 1] = {};

 private:
  bool refill();

  QIODevice &in_;
  std::unique_ptr<char[]> chunk_;
  qint64 chunkUsed_ = 0;
  qint64 chunkPos_ = 0;
  bool ended_ = false;
  bool atEnd_ = false;
};
