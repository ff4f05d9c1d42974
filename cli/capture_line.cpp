#include "cli/capture_line.h"

#include <QIODevice>
#include <array>
#include <cstdint>

namespace {

constexpr uint8_t SpaceCode = 16;
constexpr uint8_t OtherCode = 17;

// Every character's hex value, SpaceCode or OtherCode: one look-up per character instead of a chain
// of comparisons that the mix of digits and letters in a capture keeps mispredicting.
constexpr std::array<uint8_t, 256> CharCodes = [] {
  std::array<uint8_t, 256> codes{};
  for (int c = 0; c < 256; ++c) {
    if (c >= '0' && c <= '9') {
      codes[c] = static_cast<uint8_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      codes[c] = static_cast<uint8_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      codes[c] = static_cast<uint8_t>(c - 'A' + 10);
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      codes[c] = SpaceCode;
    } else {
      codes[c] = OtherCode;
    }
  }
  return codes;
}();

uint8_t codeOf(char c) {
  return CharCodes[static_cast<uint8_t>(c)];
}

bool isSpace(char c) {
  return codeOf(c) == SpaceCode;
}

// The next whitespace-separated token from `pos` on.
QByteArrayView token(QByteArrayView line, qsizetype &pos) {
  while (pos < line.size() && isSpace(line[pos])) ++pos;
  const qsizetype start = pos;
  while (pos < line.size() && !isSpace(line[pos])) ++pos;
  return line.sliced(start, pos - start);
}

}  // namespace

CaptureParse parseCaptureLine(QByteArrayView line, CaptureLine &out, QString &error) {
  qsizetype pos = 0;
  const QByteArrayView first = token(line, pos);
  if (first.isEmpty() || first.startsWith('#')) return CaptureParse::Skipped;

  bool ok = false;
  const qint64 ms = first.toLongLong(&ok);
  if (!ok || ms < 0 || first.startsWith('+') || first.startsWith('-')) {
    error = QStringLiteral("bad milliseconds \"%1\"").arg(QString::fromLatin1(first));
    return CaptureParse::Error;
  }
  const QByteArrayView channel = token(line, pos);
  if (channel != "1" && channel != "2") {
    error = QStringLiteral("bad channel \"%1\" (1 or 2)").arg(QString::fromLatin1(channel));
    return CaptureParse::Error;
  }
  out.ms = ms;
  out.channel = channel[0] - '0';
  // At most one byte per two characters: sized once, cut to what was decoded.
  out.bytes.resize(line.size() / 2);
  char *bytes = out.bytes.data();
  qsizetype count = 0;
  // Most of a line is pairs of hex digits without spaces between them: two look-ups and one store
  // per byte, leaving everything else to the character-by-character loop below.
  while (pos < line.size() && isSpace(line[pos])) ++pos;
  for (; pos + 1 < line.size(); pos += 2) {
    const int high = codeOf(line[pos]), low = codeOf(line[pos + 1]);
    if ((high | low) > 15) break;
    bytes[count++] = static_cast<char>(high << 4 | low);
  }
  int high = -1;
  for (; pos < line.size(); ++pos) {
    const char c = line[pos];
    const int value = codeOf(c);
    if (value == SpaceCode) {
      if (high >= 0) break;  // a space inside a byte
      continue;
    }
    if (value == OtherCode) {
      error = QStringLiteral("bad hex digit '%1'").arg(QChar::fromLatin1(c));
      return CaptureParse::Error;
    }
    if (high < 0) {
      high = value;
    } else {
      bytes[count++] = static_cast<char>(high << 4 | value);
      high = -1;
    }
  }
  out.bytes.resize(count);
  if (high >= 0) {
    error = QStringLiteral("odd number of hex digits");
    return CaptureParse::Error;
  }
  if (out.bytes.isEmpty()) {
    error = QStringLiteral("no notification bytes");
    return CaptureParse::Error;
  }
  return CaptureParse::Notification;
}

CaptureReader::CaptureReader(QIODevice &in) : in_(in), buffer_(LineMax + 2, Qt::Uninitialized) {}

CaptureParse CaptureReader::next(CaptureLine &out, QString &error) {
  for (;;) {
    // One byte more than a line may hold, so that a longer line shows as one without its line end.
    const qint64 length = in_.readLine(buffer_.data(), LineMax + 2);
    if (length <= 0) return CaptureParse::End;
    ++lineNumber_;
    const QByteArrayView line(buffer_.constData(), length);
    if (length > LineMax && !line.endsWith('\n')) {
      error = QStringLiteral("line longer than %1 bytes").arg(LineMax);
      return CaptureParse::Error;
    }
    const CaptureParse parsed = parseCaptureLine(line, out, error);
    if (parsed == CaptureParse::Skipped) continue;
    if (parsed == CaptureParse::Error) return parsed;
    if (out.ms > MsClockMax) {
      error = QStringLiteral("milliseconds %1 lie beyond any date (%2)").arg(out.ms).arg(MsClockMax);
      return CaptureParse::Error;
    }
    if (out.ms > MsMax) {
      error = QStringLiteral("milliseconds %1 lie beyond the longest record (%2)").arg(out.ms).arg(MsMax);
      return CaptureParse::PastLongestRecord;
    }
    if (out.ms < lastMs_) {
      error = QStringLiteral("milliseconds go back from %1 to %2").arg(lastMs_).arg(out.ms);
      return CaptureParse::Error;
    }
    lastMs_ = out.ms;
    return parsed;
  }
}
