#include "files/csv/csv_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "data/date_time.h"
#include "files/csv/csv_read_back.h"
#include "files/csv/line_reader.h"
#include "files/csv/mark_sidecar.h"
#include "files/csv/number_format.h"
#include "files/file_check.h"

namespace csv {

namespace {

constexpr qint64 ChunkSize = 256 * 1024;

// What the file can carry, so that the reader (whose lines hold LineReader::LineMax bytes) reads back
// every file written. A sample value at or beyond ValueLimit is written as an infinity of its sign,
// a thickness beyond ThickLimit (in mm) as that limit and one that is not finite as 0.0; a serial
// keeps its first SerialLimit characters; dates stay within the years 1 to 9999.
constexpr double ValueLimit = 1e9;
constexpr double ThickLimit = 9999.9;
constexpr int SerialLimit = 200;

// The longest texts: a value below ValueLimit that rounds up to it, with sign, point and 4 decimals;
// a block of 13 fields (11 values, "S1", "E"); a row of two blocks after "800:00:00" and a 6-digit SEQ.
constexpr int ValueTextMax = 1 + 10 + 1 + 4;
constexpr int BlockTextMax = 13 + 2 + 1 + 11 * ValueTextMax;
constexpr int RowTextMax = 9 + 1 + 6 + 2 * BlockTextMax;
static_assert(RowTextMax <= LineReader::LineMax, "every row must fit the reader's line");
// Line 1 of two channels: the literal parts, two serials and two thicknesses ("-9999.9").
constexpr int SettingsLineMax = 57 + 2 * (SerialLimit + 7);
static_assert(SettingsLineMax <= LineReader::LineMax, "line 1 must fit the reader's line");
static_assert(static_cast<double>(MaxSamples) * 5000 / 1000 / 3600 < 1000, "hours fit three digits");
// The chunk holds a row with its line end.
constexpr qint64 RowMax = RowTextMax + 2;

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

  // A short write is followed by another for the rest: a full disk reports its cause (the device's
  // error string) only on the write that takes nothing.
  void flush() {
    for (qint64 done = 0; !failed_ && done < used_;) {
      const qint64 written = out_.write(buffer_.get() + done, used_ - done);
      if (written <= 0) failed_ = true;
      done += written;
    }
    used_ = 0;
  }
  bool finish() {
    flush();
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
    for (; *list != -1; ++list) rows_.push_back(*list);
    std::sort(rows_.begin(), rows_.end());
  }
  // Rows must be asked in increasing order.
  bool contains(int row) {
    while (next_ < rows_.size() && rows_[next_] < row) ++next_;
    return next_ < rows_.size() && rows_[next_] == row;
  }

 private:
  std::vector<int> rows_;
  size_t next_ = 0;
};

// A text field of the header (a serial, which may come from the air): 7-bit ASCII with "?" for
// anything else and for what would break the line (",", CR, LF and other control characters),
// beginning with the device-name prefix the reader checks.
void appendSerial(ChunkWriter &out, const QString &text) {
  if (!text.startsWith(QLatin1String(DevicePrefix))) out.append(DevicePrefix);
  const QList<uint> characters = text.toUcs4();
  for (qsizetype i = 0; i < std::min<qsizetype>(characters.size(), SerialLimit); ++i) {
    const char32_t c = characters[i];
    const char byte = c >= 0x20 && c < 0x7f && c != ',' ? static_cast<char>(c) : '?';
    out.append(&byte, 1);
  }
}

double thicknessField(double mm) {
  return std::isfinite(mm) ? std::clamp(mm, -ThickLimit, ThickLimit) : 0.0;
}

void appendFixed(ChunkWriter &out, double value, int width, int precision) {
  char text[FixedTextMax + 1];
  out.append(text, formatFixed(text, value, width, precision) - text);
}

void appendInt(ChunkWriter &out, int64_t value) {
  char text[24];
  out.append(text, formatInt(text, value) - text);
}

void appendDateTime(ChunkWriter &out, const char *keyword, DateTime value) {
  static const DateTime first = encodeDateTime(1, 1, 1);
  static const DateTime last = encodeDateTime(9999, 12, 31, 23, 59, 59);
  const DateTimeParts t = decodeDateTime(std::isfinite(value) ? std::clamp(value, first, last) : 0.0);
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
  appendSerial(out, store.dataSerial[0]);
  out.append(",RATE,");
  appendInt(out, RateInterval[std::clamp(settings.rateIndex, 0, RateCount - 1)]);
  out.append(",TH,");
  appendFixed(out, thicknessField(settings.fatThick[0]), 4, 1);
  out.append(",RANGE,");
  appendInt(out, AccRangeTable[std::clamp(settings.accRange, 0, AccRangeCount - 1)]);
  out.append(",");
  appendInt(out, GyroRangeTable[std::clamp(settings.gyroRange, 0, GyroRangeCount - 1)]);
  if (channels == 2) {
    out.append(",,,,,,,S/N,");
    appendSerial(out, store.dataSerial[1]);
    out.append(",TH,");
    appendFixed(out, thicknessField(settings.fatThick[1]), 4, 1);
  }
  out.append("\r\n");

  const char *const secondChannelGap = ",,,,,,,,,,,,,,,";  // fifteen commas: CH2 starts in field 15
  appendDateTime(out, "START ", store.startTime[0]);
  if (channels == 2) {
    out.append(secondChannelGap);
    appendDateTime(out, "START ", store.startTime[1]);
  }
  out.append("\r\n");
  appendDateTime(out, "END   ", store.lastTime[0]);
  if (channels == 2) {
    out.append(secondChannelGap);
    appendDateTime(out, "END   ", store.lastTime[1]);
  }
  out.append("\r\n");

  out.append(channels == 2 ? ",,CH1,,,,,,,,,,,,,CH2\r\n" : ",,CH1\r\n");
  out.append("TIME,SEQ");
  for (int c = 0; c < channels; ++c) out.append(ColumnNames);
  out.append("\r\n");
}

// A sample value as "%<width>.<precision>f", or an infinity when it lies beyond what the field carries.
template <int Precision>
char *formatValue(char *p, double value, int width) {
  if (std::fabs(value) >= ValueLimit) value = std::copysign(HUGE_VAL, value);
  return formatFixedAt<Precision>(p, value, width);
}

char *writeBlock(char *p, const Sample &s, const char *event) {
  *p++ = ',';
  p = formatValue<1>(p, s.vbat, 3);
  *p++ = ',';
  while (*event != '\0') *p++ = *event++;
  *p++ = ',';
  if ((s.status & StatusError) != 0) *p++ = 'E';
  *p++ = ',';
  p = formatValue<4>(p, s.oxhb, 7);
  *p++ = ',';
  p = formatValue<4>(p, s.dxhb, 7);
  *p++ = ',';
  p = formatValue<4>(p, s.tohb, 7);
  *p++ = ',';
  p = formatValue<2>(p, static_cast<double>(s.sto2) * 100.0, 6);
  for (const float a : s.acc) {
    *p++ = ',';
    p = formatValue<3>(p, a, 7);
  }
  for (const float g : s.gyr) {
    *p++ = ',';
    p = formatValue<1>(p, g, 7);
  }
  return p;
}

}  // namespace

CsvWriteResult writeMeasurementCsv(const Recording &store, const AcquisitionSettings &settings,
                                   QIODevice &device, const std::function<void()> &every10Rows) {
  const int channels = store.channelCount >= 2 ? 2 : 1;
  int counts[2] = {0, 0};
  int rows = std::clamp(store.length(), 0, MaxSamples);
  for (int c = 0; c < channels; ++c) {
    counts[c] = std::clamp(store.count(c), 0, MaxSamples);
    rows = std::max(rows, counts[c]);
  }
  const int64_t interval = RateInterval[std::clamp(settings.rateIndex, 0, RateCount - 1)];
  // Operator events are written in CH1's block only; each channel's sensor events in its own.
  EventRows operatorEvents(store.eventList(OperatorEvents));
  EventRows sensorEvents[2] = {EventRows(store.eventList(1)), EventRows(store.eventList(2))};

  ChunkWriter out(device);
  writeHeader(out, store, settings, channels);
  int k = 0;
  for (; k < rows && out.reserve(RowMax); ++k) {
    char *p = out.cursor();
    const int64_t seconds = k * interval / 1000;
    p = formatInt(p, seconds / 3600, 2, '0');
    *p++ = ':';
    p = formatInt(p, seconds % 3600 / 60, 2, '0');
    *p++ = ':';
    p = formatInt(p, seconds % 60, 2, '0');
    *p++ = ',';
    p = formatInt(p, k);
    for (int c = 0; c < channels; ++c) {
      const Sample &s = store.samples(c)[k];
      if (k >= counts[c] || (s.status & StatusNoData) != 0) {
        std::memcpy(p, EmptyBlock, 13);
        p += 13;
        continue;
      }
      const char *event = "";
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
    result.message = QCoreApplication::translate("Files", "Unable to write the file completely: %1")
                         .arg(device.errorString());
  }
  return result;
}

namespace {

// The sidecar as it was before a save, to put back when the measurement file could not take its name.
struct SidecarBefore {
  bool existed = false;
  QByteArray bytes;
};

bool writeWhole(const QString &path, const QByteArray &bytes, QString &error) {
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
  error = file.errorString();
  return false;
}

// The sidecar beside a measurement file takes its new text (or goes, when there is none) before the
// file takes its name; the old text is kept to be put back.
bool replaceSidecar(const QString &path, const QByteArray &text, SidecarBefore &before, QString &error) {
  QFile old(path);
  before.existed = old.exists();
  if (before.existed) {
    if (!QFileInfo(path).isFile() || !old.open(QIODevice::ReadOnly)) {
      error = QCoreApplication::translate("Files", "%1 is not a file that can be read.")
                  .arg(QDir::toNativeSeparators(path));
      return false;
    }
    before.bytes = old.readAll();
    old.close();
  }
  if (!text.isEmpty()) return writeWhole(path, text, error);
  if (before.existed && !old.remove()) {
    error = old.errorString();
    return false;
  }
  return true;
}

void restoreSidecar(const QString &path, const SidecarBefore &before) {
  QString ignored;
  if (before.existed)
    writeWhole(path, before.bytes, ignored);
  else
    QFile::remove(path);
}

}  // namespace

CsvWriteResult writeMeasurementCsvFile(const QString &path, const Recording &store,
                                       const AcquisitionSettings &settings,
                                       const std::function<void()> &every10Rows) {
  CsvWriteResult refused;
  refused.error = CsvWriteError::Create;
  // The new file takes the name by a rename, which would put a regular file in place of a pipe or a
  // device node: such a name is not a place for a record.
  refused.message = file_check::canWrite(path).message;
  if (!refused.ok()) return refused;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    refused.message = QCoreApplication::translate("Files", "Unable to create file.");
    return refused;
  }
  CsvWriteResult result = writeMeasurementCsv(store, settings, file, every10Rows);
  if (!result.ok()) {
    file.cancelWriting();
    return result;
  }
  // The file and its sidecar change together or not at all: the file is complete before the sidecar
  // is replaced, and the sidecar is put back when the file cannot take its name.
  const QString sidecar = sidecarPath(path);
  SidecarBefore before;
  QString sidecarError;
  if (!replaceSidecar(sidecar, sidecarText(store, settings), before, sidecarError)) {
    file.cancelWriting();
    result.error = CsvWriteError::Write;
    result.message = QCoreApplication::translate("Files", "Unable to write the marks file %1: %2")
                         .arg(QDir::toNativeSeparators(sidecar), sidecarError);
    return result;
  }
  if (!file.commit()) {
    restoreSidecar(sidecar, before);
    result.error = CsvWriteError::Write;
    result.message = QCoreApplication::translate("Files", "Unable to write the file completely: %1")
                         .arg(file.errorString());
  } else if (const QString mismatch = readBackMismatch(path, store, settings); !mismatch.isEmpty()) {
    result.error = CsvWriteError::ReadBack;
    result.message =
        QCoreApplication::translate("Files", "The file was written but does not read back as the data: %1")
            .arg(mismatch);
  }
  return result;
}

}  // namespace csv
