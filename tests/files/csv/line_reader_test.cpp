/*
 * Feeds byte arrays through a QBuffer to LineReader and checks how it cuts lines: at the line
 * feed, at 511 bytes, and with every CR dropped. Each readLine() overwrites the reader's line, so
 * the text is copied out before the next call.
 */
#include "files/csv/line_reader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <string>

namespace {

std::vector<std::string> readAll(QByteArray bytes) {
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  LineReader reader(buffer);
  std::vector<std::string> lines;
  // Ten lines are read whatever the input holds. Past the end the reader gives empty lines, so
  // tests can index beyond the last real one.
  for (int i = 0; i < 10; ++i) {
    const int length = reader.readLine();
    EXPECT_EQ(reader.line[length], '\0');
    lines.emplace_back(reader.line, static_cast<size_t>(length));
  }
  return lines;
}

}  // namespace

TEST(LineReader, LongLineIsCutAt511Bytes) {
  const auto lines = readAll(QByteArray(600, 'a') + "\r\nnext\r\n");
  EXPECT_EQ(lines[0].size(), 511u);
  // The rest of a cut line is not lost but comes as the next line: 600 - 511 = 89.
  EXPECT_EQ(lines[1].size(), 89u);
  EXPECT_EQ(lines[2], "next");
  EXPECT_EQ(lines[3], "");
}

TEST(LineReader, CarriageReturnsAreDroppedAnywhere) {
  const auto lines = readAll("a\rb\r\n\r\r\n\rc\nlast");
  EXPECT_EQ(lines[0], "ab");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "c");
  EXPECT_EQ(lines[3], "last");
  EXPECT_EQ(lines[4], "");
}

TEST(LineReader, CarriageReturnsDoNotCountTowardsTheLimit) {
  const auto lines = readAll(QByteArray(300, 'a') + QByteArray(10, '\r') + QByteArray(211, 'b') + "\n");
  // 300 + 211 = 511 characters remain of 521 bytes.
  EXPECT_EQ(lines[0].size(), 511u);
  EXPECT_EQ(lines[1], "");
}

TEST(LineReader, LinesAcrossTheReadBuffer) {
  QByteArray bytes;
  for (int i = 0; i < 40000; ++i) bytes += "line " + QByteArray::number(i) + "\r\n";
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  LineReader reader(buffer);
  for (int i = 0; i < 40000; ++i) {
    const int length = reader.readLine();
    ASSERT_EQ(std::string(reader.line, static_cast<size_t>(length)), "line " + std::to_string(i));
  }
  EXPECT_EQ(reader.readLine(), 0);
}
