/*
 * Turns a recording into the measurement file's CSV text. The number of rows and the event lists
 * are fixed first, then the header and the rows go through one ChunkWriter, which keeps the first
 * write error so that the row loop stops and finish reports it. Rows are formatted straight into
 * its buffer, in the order reserve, cursor, advance; header fields are copied in by append. The
 * file variant puts a QSaveFile beneath the same code and commits it only after success.
 */
#include "files/csv_writer.h"

#include <QFileDevice>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <memory>

#include "data/date_time.h"
#include "files/number_format.h"

namespace {

// Must be larger than RowMax: reserve makes room by flushing once and never grows the buffer.
constexpr qint64 ChunkSize = 256 * 1024;
// A data row of two channels, every field at its longest (FixedFloatTextMax) plus time and SEQ.
constexpr qint64 RowMax = 64 + 2 * 13 * (FixedFloatTextMax + 1) + 2;

// Starts with a comma because it follows SEQ or CH1's block; the 13 names keep the order of
// writeBlock's fields.
constexpr char ColumnNames[] =
    ",BATT[V],EVENT,ERROR,OXHb[mM],DXHb[mM],TOHb[mM],Sto2[%],AccX[G],AccY[G],AccZ[G],GyrX[deg/s],"
    "GyrY[deg/s],GyrZ[deg/s]";
constexpr char EmptyBlock[] = ",,,,,,,,,,,,,";  // the 13 fields of a missing sample

// Collects bytes and hands them to the device in large chunks; the first failed write sticks.
class ChunkWriter {
 public:
  explicit ChunkWriter(QIODevice &out) : out_(out), buffer_(std::make_unique<char[]>(ChunkSize)) {}

  // Room for `bytes` more at cursor(); flushes when needed. False once a write failed.
  bool reserve(qint64 bytes) {
    if (used_ + bytes > ChunkSize) flush();
    return !failed_;
  }
  char *cursor() { return buffer_.get() + used_; }
  void advance(char *end) { used_ = end - buffer_.get(); }
  void append(const char *text, qint64 length) {
    while (length > 0 && !failed_) {
      if (used_ == ChunkSize) flush();
      const qint64 part = std::min(length, ChunkSize - used_);
      std::memcpy(cursor(), text, static_cast<size_t>(part));
      used_ += part;
      text += part;
      length -= part;
    }
  }
  void append(const char *text) { append(text, static_cast<qint64>(std::strlen(text))); }

  void flush() {
    if (failed_ || used_ == 0) return;
    // A short write counts as a failure too. From then on nothing more reaches the device, so its
    // text never continues after a gap.
    if (out_.write(buffer_.get(), used_) != used_) failed_ = true;
    used_ = 0;
  }
  bool finish() {
    flush();
    // A file device may still hold bytes in its own buffer; flushing brings out an error such as a
    // full disk before success is reported.
    if (auto *file = qobject_cast<QFileDevice *>(&out_); file != nullptr && !failed_ && !file->flush())
      failed_ = true;
    return !failed_;
  }

 private:
  QIODevice &out_;
  std::unique_ptr<char[]> buffer_;
  qint64 used_ = 0;
  bool failed_ = false;
};

// The rows named by one event list, sorted, walked along with the rows.
class EventRows {
 public:
  explicit EventRows(const int *list) {
    // The list ends at the first -1 or after EventListUsed entries. Copying it keeps marks that
    // the every10Rows callback adds later out of the file.
    for (int i = 0; i < EventListUsed && list[i] != -1; ++i) rows_[count_++] = list[i];
    std::sort(rows_, rows_ + count_);
  }
  // Rows must be asked in increasing order.
  bool contains(int row) {
    while (next_ < count_ && rows_[next_] < row) ++next_;
    return next_ < count_ && rows_[next_] == row;
  }

 private:
  int rows_[EventListUsed];
  int count_ = 0;
  int next_ = 0;
};

void appendAscii(ChunkWriter &out, const QString &text) {
  // Going by code points gives one "?" for a character that QString stores as two halves.
  for (const char32_t c : text.toUcs4()) {
    const char byte = c < 0x80 ? static_cast<char>(c) : '?';
    out.append(&byte, 1);
  }
}

void appendFixed(ChunkWriter &out, double value, int width, int precision) {
  char text[FixedTextMax + 1];
  out.append(text, formatFixed(text, value, width, precision) - text);
}

void appendInt(ChunkWriter &out, int64_t value) {
  char text[24];
  out.append(text, formatInt(text, value) - text);
}

// The callers pad their keywords to six characters so the dates line up; the year is padded with
// spaces, the other parts with zeros, as in 09:07:02.
void appendDateTime(ChunkWriter &out, const char *keyword, TDateTime value) {
  const DateTimeParts t = decodeDateTime(value);
  char text[96];
  char *p = text;
  const size_t keywordLength = std::strlen(keyword);
  std::memcpy(p, keyword, keywordLength);
  p += keywordLength;
  p = formatInt(p, t.year, 4);
  *p++ = '/';
  p = formatInt(p, t.month, 2, '0');
  *p++ = '/';
  p = formatInt(p, t.day, 2, '0');
  *p++ = ' ';
  p = formatInt(p, t.hour, 2, '0');
  *p++ = ':';
  p = formatInt(p, t.minute, 2, '0');
  *p++ = ':';
  p = formatInt(p, t.second, 2, '0');
  out.append(text, p - text);
}

void writeHeader(ChunkWriter &out, const Recording &store, const AcquisitionSettings &settings,
                 int channels) {
  out.append("S/N,");
  appendAscii(out, store.DataSerial[0]);
  out.append(",RATE,");
  appendInt(out, RateInterval[std::clamp(settings.RateIndex, 0, RateCount - 1)]);
  out.append(",TH,");
  appendFixed(out, settings.FatThick[0], 4, 1);
  out.append(",RANGE,");
  appendInt(out, AccRangeTable[std::clamp(settings.AccRange, 0, AccRangeCount - 1)]);
  out.append(",");
  appendInt(out, GyroRangeTable[std::clamp(settings.GyroRange, 0, GyroRangeCount - 1)]);
  if (channels == 2) {
    // Seven commas lead from field 8, counted from 0, to field 15, where CH2's block starts: TIME,
    // SEQ and CH1's 13 fields fill 0 to 14.
    out.append(",,,,,,,S/N,");
    appendAscii(out, store.DataSerial[1]);
    out.append(",TH,");
    appendFixed(out, settings.FatThick[1], 4, 1);
  }
  out.append("\r\n");

  const char *const secondChannelGap = ",,,,,,,,,,,,,,,";  // fifteen commas: CH2 starts in field 15
  appendDateTime(out, "START ", store.StartTime[0]);
  if (channels == 2) {
    out.append(secondChannelGap);
    appendDateTime(out, "START ", store.StartTime[1]);
  }
  out.append("\r\n");
  appendDateTime(out, "END   ", store.LastTime[0]);
  if (channels == 2) {
    out.append(secondChannelGap);
    appendDateTime(out, "END   ", store.LastTime[1]);
  }
  out.append("\r\n");

  out.append(channels == 2 ? ",,CH1,,,,,,,,,,,,,CH2\r\n" : ",,CH1\r\n");
  out.append("TIME,SEQ");
  for (int c = 0; c < channels; ++c) out.append(ColumnNames);
  out.append("\r\n");
}

// Each field is led by its comma. No bounds are checked: the caller must have reserved RowMax
// bytes.
char *writeBlock(char *p, const SAMPLE_DATA_TYPE &s, const char *event) {
  *p++ = ',';
  p = formatFixed(p, s.vbat, 3, 1);
  *p++ = ',';
  while (*event != '\0') *p++ = *event++;
  *p++ = ',';
  if ((s.status & StatusError) != 0) *p++ = 'E';
  *p++ = ',';
  p = formatFixed(p, s.oxhb, 7, 4);
  *p++ = ',';
  p = formatFixed(p, s.dxhb, 7, 4);
  *p++ = ',';
  p = formatFixed(p, s.tohb, 7, 4);
  *p++ = ',';
  // Fraction to percent: 0.6543 becomes " 65.43". Widening to double first keeps the product from
  // being rounded to a float.
  p = formatFixed(p, static_cast<double>(s.sto2) * 100.0, 6, 2);
  for (const float a : s.acc) {
    *p++ = ',';
    p = formatFixed(p, a, 7, 3);
  }
  for (const float g : s.gyr) {
    *p++ = ',';
    p = formatFixed(p, g, 7, 1);
  }
  return p;
}

}  // namespace

CsvWriteResult writeMeasurementCsv(const Recording &store, const AcquisitionSettings &settings,
                                   QIODevice &device, const std::function<void()> &every10Rows) {
  const int channels = store.ChannelCount >= 2 ? 2 : 1;
  int counts[2] = {0, 0};
  int rows = std::clamp(store.length(), 0, MaxSamples);
  for (int c = 0; c < channels; ++c) {
    counts[c] = std::clamp(store.count(c), 0, MaxSamples);
    // With a length of 100 and counts of 100 and 103, 103 rows are written and CH1's last three
    // blocks stay empty.
    rows = std::max(rows, counts[c]);
  }
  const int64_t interval = RateInterval[std::clamp(settings.RateIndex, 0, RateCount - 1)];
  // Operator events are written in CH1's block only; each channel's sensor events in its own.
  EventRows operatorEvents(store.eventList(OperatorEvents));
  EventRows sensorEvents[2] = {EventRows(store.eventList(1)), EventRows(store.eventList(2))};

  ChunkWriter out(device);
  writeHeader(out, store, settings, channels);
  int k = 0;
  for (; k < rows && out.reserve(RowMax); ++k) {
    char *p = out.cursor();
    // Whole seconds since the start, rounded down: at an interval of 100 ms, row 36005 gives 3600
    // s, shown as 01:00:00. SEQ tells apart the rows that share a second.
    const int64_t seconds = k * interval / 1000;
    p = formatInt(p, seconds / 3600, 2, '0');
    *p++ = ':';
    p = formatInt(p, seconds % 3600 / 60, 2, '0');
    *p++ = ':';
    p = formatInt(p, seconds % 60, 2, '0');
    *p++ = ',';
    p = formatInt(p, k);
    for (int c = 0; c < channels; ++c) {
      const SAMPLE_DATA_TYPE &s = store.samples(c)[k];
      // A missing sample skips the event lookup as well, so a mark in such a row is not written.
      if (k >= counts[c] || (s.status & StatusNoData) != 0) {
        std::memcpy(p, EmptyBlock, 13);
        p += 13;
        continue;
      }
      const char *event = "";
      // An operator's mark wins over a sensor's in the same CH1 row, since one code is written per
      // field. The sensor list catches up at its next lookup.
      if (c == 0 && operatorEvents.contains(k))
        event = "S1";
      else if (sensorEvents[c].contains(k))
        event = "S2";
      p = writeBlock(p, s, event);
    }
    *p++ = '\r';
    *p++ = '\n';
    out.advance(p);
    if (k % 10 == 0 && every10Rows) every10Rows();
  }

  CsvWriteResult result;
  result.rows = k;
  if (!out.finish()) {
    result.error = CsvWriteError::Write;
    result.message = QStringLiteral("Unable to write the file completely: %1").arg(device.errorString());
  }
  return result;
}

CsvWriteResult writeMeasurementCsvFile(const QString &path, const Recording &store,
                                       const AcquisitionSettings &settings,
                                       const std::function<void()> &every10Rows) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    CsvWriteResult result;
    result.error = CsvWriteError::Create;
    result.message = QStringLiteral("Unable to create file.");
    return result;
  }
  CsvWriteResult result = writeMeasurementCsv(store, settings, file, every10Rows);
  if (!result.ok()) {
    file.cancelWriting();
    return result;
  }
  // Taking over the final name can still fail after all bytes were written, so a good result can
  // turn into an error here.
  if (!file.commit()) {
    result.error = CsvWriteError::Write;
    result.message = QStringLiteral("Unable to write the file completely: %1").arg(file.errorString());
  }
  return result;
}
