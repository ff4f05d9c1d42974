/*
 * Formats one stored record as a line of JSON, straight into the object's fixed buffer. Each
 * helper writes at the pointer it is given and returns the place after its text, so write() is a
 * chain of such calls in the order of the message's fields.
 */
#include "feed/sample_message.h"

#include <cmath>
#include <cstring>

#include "files/csv/number_format.h"

namespace {

using csv::formatFixedAt;
using csv::formatInt;

// Beyond this the measurement file writes an infinity; JSON has none.
constexpr double ValueLimit = 1e9;

// Copies without the closing zero; the message's length comes from the final pointer alone.
char *literal(char *p, const char *text) {
  const size_t length = std::strlen(text);
  std::memcpy(p, text, length);
  return p + length;
}

template <int Precision>
char *number(char *p, double value, bool present = true) {
  // The limit is on the magnitude, so -1e9 is null as well. It also bounds a number's digits,
  // which matters because the remaining room is not checked here.
  if (!present || !std::isfinite(value) || std::fabs(value) >= ValueLimit) return literal(p, "null");
  return formatFixedAt<Precision>(p, value, 0);
}

template <int Precision>
char *triple(char *p, const float (&values)[3], bool present) {
  *p++ = '[';
  for (int i = 0; i < 3; ++i) {
    if (i > 0) *p++ = ',';
    p = number<Precision>(p, values[i], present);
  }
  *p++ = ']';
  return p;
}

}  // namespace

// The view points into the buffer, so its text lasts until the next call.
QByteArrayView SampleMessage::write(int ch, RecordKind kind, const Sample &record, int intervalMs) {
  const bool present = (record.status & StatusNoData) == 0;
  char *p = buffer.data();
  p = literal(p, R"({"type":"sample","channel":)");
  p = formatInt(p, ch + 1);
  p = literal(p, R"(,"index":)");
  p = formatInt(p, record.index);
  p = literal(p, R"(,"time":)");
  // Index 12 at 50 ms gives 12 * 50 / 1000 = 0.600 seconds.
  p = formatFixedAt<3>(p, static_cast<double>(record.index) * intervalMs / 1000.0, 0);
  p = literal(p, R"(,"StO2":)");
  p = number<2>(p, static_cast<double>(record.sto2) * 100.0, present);
  p = literal(p, R"(,"OXHb":)");
  p = number<4>(p, record.oxhb, present);
  p = literal(p, R"(,"DXHb":)");
  p = number<4>(p, record.dxhb, present);
  p = literal(p, R"(,"TOHb":)");
  p = number<4>(p, record.tohb, present);
  p = literal(p, R"(,"acc":)");
  p = triple<3>(p, record.acc, present);
  p = literal(p, R"(,"gyro":)");
  p = triple<1>(p, record.gyr, present);
  if (kind != RecordKind::Sample) p = literal(p, R"(,"lost":true)");
  if (present && (record.status & StatusError) != 0) p = literal(p, R"(,"error":true)");
  *p++ = '}';
  return QByteArrayView(buffer.data(), p - buffer.data());
}
