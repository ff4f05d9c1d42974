#include "files/line_reader.h"

#include <QIODevice>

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

int LineReader::ReadLine() {
  int length = 0;
  while (length < LineMax) {
    if (chunkPos_ == chunkUsed_ && !refill()) break;
    const char byte = chunk_[chunkPos_++];
    if (byte == '\n') break;
    if (byte != '\r') LineBuffer[length++] = byte;
  }
  LineBuffer[length] = '\0';
  return length;
}
