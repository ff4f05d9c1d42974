#include "cli/capture_line.h"

#include <QIODevice>

namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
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
  out.bytes.clear();
  int high = -1;
  for (; pos < line.size(); ++pos) {
    const char c = line[pos];
    if (isSpace(c)) {
      if (high >= 0) break;  // a space inside a byte
      continue;
    }
    const int value = hexValue(c);
    if (value < 0) {
      error = QStringLiteral("bad hex digit '%1'").arg(QChar::fromLatin1(c));
      return CaptureParse::Error;
    }
    if (high < 0) {
      high = value;
    } else {
      out.bytes.append(static_cast<char>(high << 4 | value));
      high = -1;
    }
  }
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
    if (out.ms > MsMax) {
      error = QStringLiteral("milliseconds %1 lie beyond the longest record (%2)").arg(out.ms).arg(MsMax);
      return CaptureParse::Error;
    }
    if (out.ms < lastMs_) {
      error = QStringLiteral("milliseconds go back from %1 to %2").arg(lastMs_).arg(out.ms);
      return CaptureParse::Error;
    }
    lastMs_ = out.ms;
    return parsed;
  }
}
