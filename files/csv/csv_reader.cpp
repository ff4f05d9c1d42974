/*
 * Reads a measurement CSV file into a recording, its settings and the view. Reader takes the file
 * line by line: five header lines are checked into a separate Header, which replaces the store's
 * contents only after the last of them has passed, and each further line is one row appended to
 * the store. The first error is kept in stop_ and ends the reading, as does a line that has not
 * the shape of a row; rows stored before that stay. For a file on disk, the labels of its marks
 * are then taken from the sidecar beside it.
 */
#include "files/csv/csv_reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstring>

#include "data/date_time.h"
#include "files/csv/line_reader.h"
#include "files/csv/mark_sidecar.h"
#include "files/csv/number_parse.h"
#include "files/file_check.h"

namespace csv {

namespace {

constexpr int MaxFields = 33;
constexpr int HeaderLines = 5;
constexpr int BlockFields = 13;
constexpr int OldLayoutFields = 7;
// Two leading fields and a block of 13 for each channel: 15 fields with one channel, 28 with two.
constexpr int OneChannelFields = 2 + BlockFields;
constexpr int TwoChannelFields = 2 + 2 * BlockFields;
constexpr char Utf8Bom[] = "\xEF\xBB\xBF";

// A stretch of text that belongs to someone else, with no zero at its end. It is valid only as
// long as the line it was cut from.
struct Field {
  const char *text = nullptr;
  int length = 0;

  bool is(const char *literal) const {
    return length == static_cast<int>(std::strlen(literal)) && std::memcmp(text, literal, length) == 0;
  }
  bool beginsWith(const char *literal) const {
    const auto n = static_cast<int>(std::strlen(literal));
    return length >= n && std::memcmp(text, literal, n) == 0;
  }
  QString toString() const { return QString::fromUtf8(text, length); }
};

// The fields of one line; a line with more than MaxFields fields keeps none and says so.
struct Line {
  Field fields[MaxFields];
  int count = 0;
  bool tooManyFields = false;

  // The text ends at the first zero byte, as the line buffer's text does.
  void split(const char *text, int length) {
    // Commas separate, so "a,,b" gives three fields with an empty one in the middle, and an empty
    // line gives one empty field rather than none.
    count = 0;
    tooManyFields = false;
    const auto *zero = static_cast<const char *>(std::memchr(text, '\0', static_cast<size_t>(length)));
    const char *const end = zero != nullptr ? zero : text + length;
    const char *start = text;
    for (const char *p = text;; ++p) {
      if (p != end && *p != ',') continue;
      // Reached when a field beyond the last place is complete. The count goes back to 0, so
      // callers test tooManyFields before they trust the count.
      if (count == MaxFields) {
        tooManyFields = true;
        count = 0;
        return;
      }
      fields[count++] = Field{start, static_cast<int>(p - start)};
      if (p == end) return;
      start = p + 1;
    }
  }

  const Field &operator[](int i) const { return fields[i]; }
};

// The values of the five header lines, kept apart until all of them have passed their checks.
struct Header {
  QString serial[2];
  int interval = 0;
  double thick[2] = {0, 0};
  int accRange = 0;
  int gyroRange = 0;
  int channels = 0;
  bool sensorColumns = false;  // line 1 carries "RANGE": the rows have acceleration and gyroscope columns
  DateTime start[2] = {0, 0};
  DateTime end[2] = {0, 0};
};

struct DateTimeText {
  const char *text;
  int length;
};

// Serves for one run over one file. The conversion helpers do not stop their caller on bad text:
// they record the error and return a value that must not be used, so failed() has to be asked
// before anything read is stored.
class Reader {
 public:
  Reader(Recording &store, AcquisitionSettings &settings, ViewState &view)
      : store_(store), settings_(settings), view_(view) {}

  CsvReadResult run(QIODevice &in) {
    LineReader lines(in);
    // `number` counts lines from 0, so the header is 0 to 4 and the rows start at 5; what is
    // reported to the user is one higher.
    for (int number = 0;; ++number) {
      const int length = lines.readLine();
      lineNumber_ = number;
      if (lines.atEnd()) {
        if (number < HeaderLines) formatError();  // the file ends inside its header
        return finished(number);
      }
      // A byte order mark would otherwise become part of the first field, and the "S/N" test in
      // readSettings() would fail.
      const int bom = number == 0 && std::memcmp(lines.line, Utf8Bom, 3) == 0 ? 3 : 0;
      line_.split(lines.line + bom, length - bom);
      bool more = true;
      if (number == 0)
        readSettings();
      else if (number <= 2)
        readTimes(number == 1);
      else if (number == 3)
        readChannels();
      else if (number == 4)
        readColumnNames();
      else
        more = readRow();
      if (failed()) return finished(number);
      if (!more) {
        // onlyEmptyLinesFollow() reads further lines, so rowEndReason() relies on the length
        // passed in and on the counts in line_, not on the text its fields point to.
        if (!onlyEmptyLinesFollow(lines)) stop_.stopped = {number + 1, rowEndReason(length)};
        return finished(number);
      }
    }
  }

 private:
  void stop(CsvReadError error, const QString &message) {
    if (failed()) return;  // the first error of a line is the one reported
    stop_.error = error;
    stop_.message = message;
  }
  void formatError() {
    stop(CsvReadError::Format, QCoreApplication::translate("Files", "Data format error."));
  }
  void conversionError(const QString &text, const char *what) {
    // `what` comes marked with QT_TRANSLATE_NOOP, which leaves it untranslated for the translation
    // here.
    stop(CsvReadError::Conversion, QCoreApplication::translate("Files", "'%1' is not a valid %2 (line %3).")
                                       .arg(text, QCoreApplication::translate("Files", what))
                                       .arg(lineNumber_ + 1));
  }
  bool failed() const { return !stop_.ok(); }
  // Uses up the lines it looks at, so nothing can be read as data after it. A length of 0 means
  // either an empty line or the end of the input, and atEnd() tells them apart.
  static bool onlyEmptyLinesFollow(LineReader &lines) {
    while (lines.readLine() == 0)
      if (lines.atEnd()) return true;
    return false;
  }
  // Why a line of `length` bytes is not a data row.
  QString rowEndReason(int length) const {
    if (length == 0) return QCoreApplication::translate("Files", "an empty line");
    if (line_.tooManyFields)
      return QCoreApplication::translate("Files", "more than %1 fields").arg(MaxFields);
    const int expected = !header_.sensorColumns  ? OldLayoutFields
                         : header_.channels == 2 ? TwoChannelFields
                                                 : OneChannelFields;
    return QCoreApplication::translate("Files", "%1 fields where a row has %2")
        .arg(line_.count)
        .arg(expected);
  }
  CsvReadResult finished(int number) {
    if (failed()) stop_.line = number + 1;
    return stop_;
  }

  int integer(const Field &f) {
    int32_t value = 0;
    if (!parseInteger(f.text, f.length, value))
      conversionError(f.toString(), QT_TRANSLATE_NOOP("Files", "integer value"));
    return value;
  }
  double decimal(const Field &f) {
    double value = 0;
    if (!parseDecimal(f.text, f.length, value))
      conversionError(f.toString(), QT_TRANSLATE_NOOP("Files", "floating point value"));
    return value;
  }
  float floatValue(const Field &f) {
    float value = 0;
    if (!parseFloat(f.text, f.length, value))
      conversionError(f.toString(), QT_TRANSLATE_NOOP("Files", "floating point value"));
    return value;
  }
  // An empty field reads as 0.
  float optionalFloat(const Field &f) { return f.length > 0 ? floatValue(f) : 0.0f; }
  double optionalDecimal(const Field &f) { return f.length > 0 ? decimal(f) : 0.0; }

  // A value missing from the table gives index 0, the same as its first entry; a caller that must
  // know the difference has to search for itself, as storeHeader() does for the interval.
  static int indexIn(const int *table, int size, int value) {
    for (int i = 0; i < size; ++i)
      if (table[i] == value) return i;
    return 0;
  }

  void readSettings() {
    const Line &l = line_;
    // The count is tested before the fields, as those beyond it may still hold an earlier line's
    // text.
    if (l.tooManyFields || l.count < 6 || !l[0].is("S/N") || !l[1].beginsWith(DevicePrefix) ||
        !l[2].is("RATE") || !l[4].is("TH"))
      return formatError();
    Header &h = header_;
    h.serial[0] = l[1].toString();
    h.interval = integer(l[3]);
    h.thick[0] = decimal(l[5]);
    h.channels = 1;
    // The count decides the layout: fewer than 9 fields is the old one without sensor columns, 9
    // or more must carry RANGE, and exactly 19 adds a second channel. Two channels therefore
    // always come with sensor columns.
    if (l.count >= 9) {
      if (!l[6].is("RANGE")) return formatError();
      h.accRange = integer(l[7]);
      h.gyroRange = integer(l[8]);
      h.sensorColumns = true;
    }
    if (l.count == 19) {
      if (!l[15].is("S/N") || !l[16].beginsWith(DevicePrefix) || !l[17].is("TH")) return formatError();
      h.serial[1] = l[16].toString();
      h.thick[1] = decimal(l[18]);
      h.channels = 2;
    }
  }

  // The header passed every check: it replaces the store's header values, records and events.
  void storeHeader() {
    const Header &h = header_;
    // Runs over both channels even for a file with one, so that the serial, id and thickness of an
    // earlier record's second channel do not remain.
    for (int c = 0; c < 2; ++c) {
      store_.dataSerial[c] = h.serial[c];
      store_.dataId[c] = h.serial[c].isEmpty() ? QString() : h.serial[c].mid(DevicePrefixLength);
      settings_.fatThick[c] = h.thick[c];
    }
    for (int c = 0; c < h.channels; ++c) {
      store_.startTime[c] = h.start[c];
      store_.lastTime[c] = h.end[c];
      store_.current[c].time = h.end[c];
    }
    store_.channelCount = h.channels;
    settings_.setFromSensor(indexIn(RateInterval, RateCount, h.interval),
                            indexIn(AccRangeTable, AccRangeCount, h.accRange),
                            indexIn(GyroRangeTable, GyroRangeCount, h.gyroRange));
    settings_.sensorColumns = h.sensorColumns;
    // setFromSensor() was given index 0 for an interval outside the table, so the file's own value
    // is kept beside it.
    if (std::find(std::begin(RateInterval), std::end(RateInterval), h.interval) == std::end(RateInterval))
      settings_.unknownIntervalMs = h.interval;
    store_.clearForLoad();
    view_.startRecord();
    // From here on the old record is gone, whatever happens to the rows. readMeasurementCsvFile()
    // goes by this flag, not by success.
    stop_.replaced = true;
  }

  // Lines 2 and 3: "START yyyy/mm/dd hh:nn:ss" and "END   ..." of each channel.
  void readTimes(bool start) {
    const char *keyword = start ? "START" : "END";
    const int offset = start ? 5 : 3;
    const Line &l = line_;
    const bool two = header_.channels == 2;
    bool shape = false;
    // With two channels the second date is in field 15 of 16. With one, the keyword and date share
    // a field ("START 2024/01/05 09:08:07") or stand in two ("START,2024/01/05 09:08:07").
    if (l.tooManyFields)
      shape = false;
    else if (two)
      shape = l.count == 16 && l[15].length > 20;
    else
      shape = (l.count == 1 && l[0].length > 20) || (l.count == 2 && l[1].length > 16);
    // The keyword test also guarantees that a field is at least as long as the offset skipped
    // below, so the remaining length cannot become negative.
    if (!shape || !l[0].beginsWith(keyword) || (two && !l[15].beginsWith(keyword))) return formatError();

    // The field holding each channel's date, and the date within it.
    const Field fields[2] = {l.count == 2 ? l[1] : l[0], two ? l[15] : Field{}};
    // Only the two-field form has a date without a keyword before it. Blanks left after a skipped
    // keyword count as leading spaces of the year.
    const int skipped[2] = {l.count == 2 ? 0 : offset, offset};
    DateTime values[2] = {0, 0};
    for (int c = 0; c < (two ? 2 : 1); ++c) {
      const DateTimeText text{fields[c].text + skipped[c], fields[c].length - skipped[c]};
      if (!parseDateTime(text, values[c]))
        return conversionError(fields[c].toString(), QT_TRANSLATE_NOOP("Files", "date and time"));
    }
    // Stored only when each channel's date has parsed, so the header never holds half a line.
    for (int c = 0; c < (two ? 2 : 1); ++c) (start ? header_.start : header_.end)[c] = values[c];
  }

  // "yyyy/mm/dd hh:nn:ss"; each part an integer that may have leading spaces.
  static bool parseDateTime(DateTimeText t, DateTime &value) {
    // The character that ends each part; the zero after the seconds means that the part runs to
    // the end of the text.
    static constexpr char Separators[] = {'/', '/', ' ', ':', ':', '\0'};
    int parts[6];
    const char *p = t.text;
    const char *const end = t.text + t.length;
    for (int i = 0; i < 6; ++i) {
      const char *partEnd = end;
      if (Separators[i] != '\0') {
        // The day's space may follow leading spaces of the day itself; skip those first.
        const char *from = p;
        while (from < end && *from == ' ') ++from;
        // For "2024/01/ 5 09:08:07" the search starts at the 5 and finds the space after it, so
        // the day is " 5". A search from p would find the space before the 5 and leave the day
        // empty.
        partEnd = static_cast<const char *>(std::memchr(from, Separators[i], end - from));
        if (partEnd == nullptr) return false;
      }
      int32_t n = 0;
      if (!parseInteger(p, static_cast<int>(partEnd - p), n)) return false;
      parts[i] = n;
      p = partEnd < end ? partEnd + 1 : end;
    }
    const auto [year, month, day, hour, minute, second] = parts;
    // Checked before encoding, and the month before the day, so daysInMonth() is only asked about
    // months 1 to 12.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
      return false;
    value = encodeDateTime(year, month, day, hour, minute, second);
    return true;
  }

  void readChannels() {
    if (line_.tooManyFields) return formatError();
    int channels = 0;
    for (int i = 0; i < line_.count; ++i)
      if (line_[i].beginsWith("CH")) ++channels;
    if (channels != header_.channels) formatError();
  }

  // Column names: the field count of the data rows, and "TIME" first.
  void readColumnNames() {
    if (!rowFits() || !line_[0].is("TIME")) return formatError();
    // run() stops at the first header line that fails, so getting here means that the four lines
    // before this one have passed.
    storeHeader();
  }

  // Both widths are accepted whatever the header's channel count: a 15-field row in a two-channel
  // file leaves the second channel blank, and a second block in a one-channel file is not read.
  bool rowFits() const {
    if (line_.tooManyFields) return false;
    if (!header_.sensorColumns) return line_.count == OldLayoutFields;
    return line_.count == OneChannelFields || line_.count == TwoChannelFields;
  }

  // One data row; false when the row ends the file.
  bool readRow() {
    if (!rowFits()) return false;
    // The row's index is its position in the store; the TIME field is not read.
    const int r = store_.length();
    if (r >= MaxSamples) {
      stop(CsvReadError::Capacity,
           QCoreApplication::translate("Files",
                                       "The file holds more than %1 samples; only the first %1 were read.")
               .arg(MaxSamples));
      return false;
    }
    const Line &l = line_;
    const int seq = integer(l[1]);
    Sample records[2];
    bool present[2] = {false, false};
    int events[2] = {0, 0};
    const int channels = header_.sensorColumns ? header_.channels : 1;
    for (int c = 0; c < channels; ++c) {
      Sample &s = records[c];
      // The blocks start at field 2 for the first channel and 15 for the second.
      const int b = 2 + BlockFields * c;
      if (!header_.sensorColumns) {
        s.tohb = floatValue(l[5]);
        s.sto2 = static_cast<float>(decimal(l[6]) / 100.0);
        // The old layout has no way to leave a channel out, so its one channel is always present.
        present[c] = true;
      } else if (b + BlockFields <= l.count && l[b].length > 0) {
        s.vbat = optionalFloat(l[b]);
        s.status = l[b + 2].length > 0 ? StatusError : 0;
        s.oxhb = optionalFloat(l[b + 3]);
        s.dxhb = optionalFloat(l[b + 4]);
        s.tohb = optionalFloat(l[b + 5]);
        // The file has percent and the store a fraction: 65.43 becomes 0.6543.
        s.sto2 = static_cast<float>(optionalDecimal(l[b + 6]) / 100.0);
        for (int i = 0; i < 3; ++i) s.acc[i] = optionalFloat(l[b + 7 + i]);
        for (int i = 0; i < 3; ++i) s.gyr[i] = optionalFloat(l[b + 10 + i]);
        events[c] = eventNumber(l[b + 1]);
        present[c] = true;
      } else {
        s = store_.BlankData;  // an empty block, or no CH2 block at all in a 15-field row
      }
      s.index = r;
      // Only the low eight bits are kept, so 256 is stored as 0.
      s.seq = static_cast<uint8_t>(seq);
    }
    // Nothing has been stored for this row yet, so a row with an unreadable number leaves neither
    // a mark nor a record behind.
    if (failed()) return false;

    for (int c = 0; c < channels; ++c) {
      if (!present[c]) continue;
      // 1 is an operator's mark and 2 the mark of the channel's own sensor, whose list is the
      // channel counted from 1. Other numbers place no mark.
      if (events[c] == 1) store_.addEvent(OperatorEvents, r);
      if (events[c] == 2) store_.addEvent(1 + c, r);
    }
    store_.appendRow(records, present, channels);
    return true;
  }

  // The second character of EVENT as a number ("S1" 1, "S2" 2); 0 for a shorter field.
  int eventNumber(const Field &f) {
    // In plain ASCII the second byte is the second character. Other text is decoded first, so that
    // a character of several bytes is not cut in the middle.
    bool ascii = true;
    for (int i = 0; i < f.length; ++i) ascii = ascii && static_cast<unsigned char>(f.text[i]) < 0x80;
    if (ascii) {
      if (f.length < 2) return 0;
      return integer(Field{f.text + 1, 1});
    }
    const QString text = f.toString();
    if (text.size() < 2) return 0;
    const QByteArray second = text.mid(1, 1).toUtf8();
    return integer(Field{second.constData(), static_cast<int>(second.size())});
  }

  Recording &store_;
  AcquisitionSettings &settings_;
  ViewState &view_;
  Line line_;
  int lineNumber_ = 0;
  Header header_;
  CsvReadResult stop_;
};

// The sidecar's details given to the marks read; what does not match, in words.
QString readSidecar(const QString &path, Recording &store, const AcquisitionSettings &settings) {
  QFile file(path);
  // Having no sidecar is normal and no problem to report.
  if (!file.exists()) return {};
  // A sidecar is a line a mark, and a row holds at most three marks: a larger file is not one.
  constexpr qint64 SidecarMax = qint64{3} * MaxSamples * 256;
  if (!file.open(QIODevice::ReadOnly) || file.size() > SidecarMax)
    return QCoreApplication::translate("Files",
                                       "The marks file %1 could not be read; the marks have their "
                                       "default labels.")
        .arg(QDir::toNativeSeparators(path));
  // Labels that match are applied to the store even when other lines or marks find no partner; the
  // counts only go into the message.
  const SidecarMatch match = applySidecar(file.readAll(), store, settings);
  if (match.malformed)
    return QCoreApplication::translate("Files",
                                       "The marks file %1 is not in the layout of a marks file; the "
                                       "marks have their default labels.")
        .arg(QDir::toNativeSeparators(path));
  if (match.matches()) return {};
  return QCoreApplication::translate("Files",
                                     "The marks file %1 does not match the record's marks: %2 of its "
                                     "lines name no mark of the record and %3 marks have no line "
                                     "there. Only the labels of the marks that match were kept.")
      .arg(QDir::toNativeSeparators(path))
      .arg(match.unmatched)
      .arg(match.unnamed);
}

}  // namespace

CsvReadResult readMeasurementCsv(QIODevice &in, Recording &store, AcquisitionSettings &settings,
                                 ViewState &view) {
  return Reader(store, settings, view).run(in);
}

CsvReadResult readMeasurementCsvFile(const QString &path, Recording &store, AcquisitionSettings &settings,
                                     ViewState &view) {
  CsvReadResult result;
  // Set in advance, so that both failures below report CannotOpen with their own message. Once the
  // file is open, the reader's result replaces all of it.
  result.error = CsvReadError::CannotOpen;
  result.message = file_check::canRead(path).message;
  if (!result.ok()) return result;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    result.message =
        QCoreApplication::translate("Files", "Unable to open %1: %2").arg(path, file.errorString());
    return result;
  }
  result = readMeasurementCsv(file, store, settings, view);
  // A file that fails in a later row has still replaced the record, so the marks read up to there
  // get their labels too. The sidecar comes first, and nameUnnamedMarks() then deals with the
  // marks it left without a label.
  if (result.replaced) {
    result.sidecarProblem = readSidecar(sidecarPath(path), store, settings);
    store.nameUnnamedMarks();
  }
  return result;
}

}  // namespace csv
