#include "files/csv/line_reader.h"

#include <QIODevice>
#include <algorithm>
#include <cstring>

namespace {
constexpr qint64 ChunkSize = 256 * 1024;
}

LineReader::LineReader(QIODevice &in) : in_(in), chunk_(std::make_unique<char[]>(ChunkSize)) {}

LineReader::~LineReader() = default;

bool LineReader::refill() {
  if (ended_) return false;
  chunkPos_ = 0;
  chunkUsed_ = in_.read(chunk_.get(), ChunkSize);
  if (chunkUsed_ <= 0) {
    chunkUsed_ = 0;
    ended_ = true;  // end of the file or a read error: both end the line and the file
    return false;
  }
  return true;
}

int LineReader::readLine() {
  int length = 0;
  bool read = false;  // a byte of the file, a carriage return or a line feed included
  while (length < LineMax) {
    if (chunkPos_ == chunkUsed_ && !refill()) break;
    read = true;
    const char *from = chunk_.get() + chunkPos_;
    const qint64 available = chunkUsed_ - chunkPos_;
    const auto *lineFeed = static_cast<const char *>(std::memchr(from, '\n', static_cast<size_t>(available)));
    const qint64 span = lineFeed != nullptr ? lineFeed - from : available;
    const qint64 take = std::min<qint64>(span, LineMax - length);
    char *const start = line + length;
    std::memcpy(start, from, static_cast<size_t>(take));
    chunkPos_ += take;
    // Carriage returns are dropped and do not count against the line's length.
    char *const end = std::remove(start, start + take, '\r');
    length = static_cast<int>(end - line);
    if (take == span && lineFeed != nullptr) {
      ++chunkPos_;
      break;
    }
  }
  line[length] = '\0';
  atEnd_ = !read;
  return length;
}
