/*
 * Turns a record into a FIT activity of one session and one lap, with the StO2 of one chosen
 * sensor in the standard fields and the haemoglobin values in developer fields. Rows are gathered
 * into messages at least one second apart, as FIT timestamps count whole seconds, and each message
 * carries the mean, least and greatest of its rows. The whole file is encoded in memory first and
 * only then saved. Each data message must follow its definition exactly, so a field changed in one
 * place has to be changed in the other.
 */
#include "files/fit/fit_writer.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <algorithm>
#include <cmath>

#include "files/export_record.h"
#include "files/file_check.h"
#include "files/fit/fit_encoder.h"

using namespace fit;

namespace {

// Global message numbers of the FIT profile.
constexpr uint16_t FileIdMessage = 0, SessionMessage = 18, LapMessage = 19, RecordMessage = 20,
                   EventMessage = 21, ActivityMessage = 34, FieldDescriptionMessage = 206,
                   DeveloperDataIdMessage = 207;
// The local message types this file uses.
enum Local : uint8_t {
  // These numbers go into the low four bits of each message's header byte, so they must stay
  // distinct and below 16.
  FileIdLocal,
  DeveloperDataIdLocal,
  FieldDescriptionLocal,
  EventLocal,
  RecordLocal,
  LapLocal,
  SessionLocal,
  ActivityLocal
};

constexpr int64_t FitEpoch = 631065600;  // 1989-12-31T00:00:00Z in seconds since 1970
constexpr uint8_t FileTypeActivity = 4;
constexpr uint16_t ManufacturerDevelopment = 255;
constexpr uint8_t EventTimer = 0, EventSession = 8, EventLap = 9, EventActivity = 26;
constexpr uint8_t EventTypeStart = 0, EventTypeStop = 1, EventTypeStopAll = 4;
constexpr uint8_t LapTriggerSessionEnd = 7, SessionTriggerActivityEnd = 0, ActivityManual = 0,
                  SportGeneric = 0;
constexpr uint8_t Timestamp = 253;
// Names the program's developer fields for the readers that keep them apart by application.
constexpr char ApplicationId[16] = {'\xae', '\xe1', '\x96', '\x03', '\xa3', '\x3b', '\x49', '\x96',
                                    '\xbb', '\x24', '\x35', '\x92', '\x50', '\x9a', '\xe0', '\xe8'};
// Sizes in bytes with the closing zero, so a name keeps at most 15 bytes and a unit 7.
constexpr int NameSize = 16, UnitSize = 8;

// The mean, least and greatest of the finite values added.
struct Summary {
  // The infinite limits let the first value replace both; they never leave the struct, as the
  // getters give NaN while the count is 0.
  double sum = 0, min = HUGE_VAL, max = -HUGE_VAL;
  int count = 0;

  void add(double value) {
    if (!std::isfinite(value)) return;
    sum += value;
    min = std::min(min, value);
    max = std::max(max, value);
    ++count;
  }
  double mean() const { return count > 0 ? sum / count : std::nan(""); }
  double least() const { return count > 0 ? min : std::nan(""); }
  double greatest() const { return count > 0 ? max : std::nan(""); }
};

// A percentage in FIT's 0.1 %; FIT's "no value" for none.
uint16_t tenthsOfPercent(double percent) {
  if (!std::isfinite(percent)) return InvalidUInt16;
  // The upper limit is 65534, so that no real value turns into the 65535 that means "no value".
  // 65.43 % becomes 654, and a negative percentage becomes 0.
  return static_cast<uint16_t>(std::clamp(std::round(percent * 10.0), 0.0, InvalidUInt16 - 1.0));
}

// The sample holds a fraction: 0.65 gives 65 %.
double sto2Percent(const Sample &s) {
  return static_cast<double>(s.sto2) * 100.0;
}

// A sample whose haemoglobin values count: present and without a measurement error.
const Sample *validSample(const ExportRecord &record, int ch, int row) {
  const Sample *s = record.sample(ch, row);
  return s != nullptr && (s->status & StatusError) == 0 ? s : nullptr;
}

// One use of the encoder: the constructor fixes all times and counts, and encode, called once,
// writes the messages from them. It keeps a reference to the record, which must outlive it.
class ActivityFile {
 public:
  // At an interval of 100 ms a message takes 10 rows and lasts 1 s, so 25 rows make 3 messages,
  // 2500 ms elapsed and an end 3 s after the start. At 5000 ms each row is a message of its own, 5
  // s after the last. A start before the FIT epoch is written as 0, since the field is unsigned.
  ActivityFile(const ExportRecord &record, int channel)
      : record_(record),
        channel_(channel),
        other_(record.channels() > 1 ? 1 - channel : -1),
        rowsPerMessage_(std::max(1, 1000 / record.intervalMs())),
        secondsPerMessage_(std::max(1, record.intervalMs() / 1000)),
        messages_((record.rows() + rowsPerMessage_ - 1) / rowsPerMessage_),
        start_(static_cast<uint32_t>(std::max<int64_t>(0, record.startUtc().toSecsSinceEpoch() - FitEpoch))),
        elapsedMs_(static_cast<uint32_t>(static_cast<int64_t>(record.rows()) * record.intervalMs())),
        end_(start_ + (elapsedMs_ + 999) / 1000),
        fit_(messages_ * 32 + 1024) {}

  int messages() const { return messages_; }

  // The order matters: the file id opens the file, the developer fields are described before the
  // records that use them, and the lap and session need the summary that writeRecords returns. The
  // timer's start and stop events enclose the records.
  QByteArray encode() {
    writeFileId();
    writeDeveloperFields();
    fit_.define(EventLocal, EventMessage,
                {{Timestamp, 4, BaseType::UInt32}, {0, 1, BaseType::Enum}, {1, 1, BaseType::Enum}});
    fit_.message(EventLocal).u32(start_).u8(EventTimer).u8(EventTypeStart);
    const Summary all = writeRecords();
    fit_.message(EventLocal).u32(end_).u8(EventTimer).u8(EventTypeStopAll);
    writeLapAndSession(all);
    writeActivity();
    return fit_.finish();
  }

 private:
  // Channels count from 0 in the code and from 1 in names, so channel 1 gives "CH2 StO2".
  QByteArray fieldName(int ch, const char *quantity) const {
    return QStringLiteral("CH%1 %2").arg(ch + 1).arg(QLatin1String(quantity)).toLatin1();
  }

  void writeFileId() {
    fit_.define(FileIdLocal, FileIdMessage,
                {{0, 1, BaseType::Enum},
                 {1, 2, BaseType::UInt16},
                 {2, 2, BaseType::UInt16},
                 {4, 4, BaseType::UInt32},
                 {8, NameSize, BaseType::String}});
    fit_.message(FileIdLocal)
        .u8(FileTypeActivity)
        .u16(ManufacturerDevelopment)
        .u16(0)
        .u32(start_)
        .string(QByteArrayLiteral("Kelvra"), NameSize);
  }

  // Developer fields 0..2: the chosen sensor's OXHb, DXHb, TOHb; 3: the other sensor's StO2.
  void writeDeveloperFields() {
    fit_.define(DeveloperDataIdLocal, DeveloperDataIdMessage,
                {{1, 16, BaseType::Byte}, {2, 2, BaseType::UInt16}, {3, 1, BaseType::UInt8}});
    // The last value, 0, is the developer data index that the field descriptions and the record
    // definition refer to.
    fit_.message(DeveloperDataIdLocal)
        .bytes(QByteArray::fromRawData(ApplicationId, sizeof ApplicationId))
        .u16(ManufacturerDevelopment)
        .u8(0);
    fit_.define(FieldDescriptionLocal, FieldDescriptionMessage,
                {{0, 1, BaseType::UInt8},
                 {1, 1, BaseType::UInt8},
                 {2, 1, BaseType::UInt8},
                 {3, NameSize, BaseType::String},
                 {8, UnitSize, BaseType::String}});
    // Each number described here must appear in writeRecords' list with size 4, as the type given
    // is a 32-bit float.
    auto describe = [this](uint8_t number, const QByteArray &name, const char *unit) {
      fit_.message(FieldDescriptionLocal)
          .u8(0)
          .u8(number)
          .u8(static_cast<uint8_t>(BaseType::Float32))
          .string(name, NameSize)
          .string(unit, UnitSize);
    };
    describe(0, fieldName(channel_, "OXHb"), "mM");
    describe(1, fieldName(channel_, "DXHb"), "mM");
    describe(2, fieldName(channel_, "TOHb"), "mM");
    if (other_ >= 0) describe(3, fieldName(other_, "StO2"), "%");
  }

  // The record messages; the summary of the chosen sensor's StO2 over all of them.
  Summary writeRecords() {
    // Number, size and developer data index of each field; their order is the order of the f32
    // calls below.
    std::vector<DeveloperField> developerFields = {{0, 4, 0}, {1, 4, 0}, {2, 4, 0}};
    // The same condition guards the extra f32 below. If the two differed, the message would no
    // longer have its defined length and a reader would lose its place in the rest of the file.
    if (other_ >= 0) developerFields.push_back({3, 4, 0});
    fit_.define(RecordLocal, RecordMessage,
                {{Timestamp, 4, BaseType::UInt32},
                 {57, 2, BaseType::UInt16},
                 {58, 2, BaseType::UInt16},
                 {59, 2, BaseType::UInt16}},
                developerFields);
    Summary all;
    for (int m = 0; m < messages_; ++m) {
      // The last message may be short: with 25 rows and 10 per message, message 2 covers rows 20
      // to 24.
      const int first = m * rowsPerMessage_, last = std::min(record_.rows(), first + rowsPerMessage_);
      // Started afresh for each message. One without a valid sample is still written, with FIT's
      // "no value" in its fields, so the timestamps keep an even step.
      Summary sto2, oxhb, dxhb, tohb, otherSto2;
      for (int r = first; r < last; ++r) {
        if (const Sample *s = validSample(record_, channel_, r)) {
          sto2.add(sto2Percent(*s));
          // The total takes the samples, not the messages' means, so a short last message weighs
          // no more than its rows.
          all.add(sto2Percent(*s));
          oxhb.add(s->oxhb);
          dxhb.add(s->dxhb);
          tohb.add(s->tohb);
        }
        if (other_ < 0) continue;
        if (const Sample *s = validSample(record_, other_, r)) otherSto2.add(sto2Percent(*s));
      }
      fit_.message(RecordLocal)
          .u32(start_ + static_cast<uint32_t>(m * secondsPerMessage_))
          .u16(tenthsOfPercent(sto2.mean()))
          .u16(tenthsOfPercent(sto2.least()))
          .u16(tenthsOfPercent(sto2.greatest()))
          .f32(static_cast<float>(oxhb.mean()))
          .f32(static_cast<float>(dxhb.mean()))
          .f32(static_cast<float>(tohb.mean()));
      if (other_ >= 0) fit_.f32(static_cast<float>(otherSto2.mean()));
    }
    return all;
  }

  // Both messages span the whole record and so share their times and summary. The summary's three
  // values come last in each definition, which is why writeSummary ends each message.
  void writeLapAndSession(const Summary &all) {
    fit_.define(LapLocal, LapMessage,
                {{Timestamp, 4, BaseType::UInt32},
                 {2, 4, BaseType::UInt32},
                 {7, 4, BaseType::UInt32},
                 {8, 4, BaseType::UInt32},
                 {0, 1, BaseType::Enum},
                 {1, 1, BaseType::Enum},
                 {24, 1, BaseType::Enum},
                 {25, 1, BaseType::Enum},
                 {87, 2, BaseType::UInt16},
                 {88, 2, BaseType::UInt16},
                 {89, 2, BaseType::UInt16}});
    // The elapsed time is written twice, for fields 7 and 8, as the record has no pauses to take
    // off.
    fit_.message(LapLocal).u32(end_).u32(start_).u32(elapsedMs_).u32(elapsedMs_);
    fit_.u8(EventLap).u8(EventTypeStop).u8(LapTriggerSessionEnd).u8(SportGeneric);
    writeSummary(all);

    fit_.define(SessionLocal, SessionMessage,
                {{Timestamp, 4, BaseType::UInt32},
                 {2, 4, BaseType::UInt32},
                 {7, 4, BaseType::UInt32},
                 {8, 4, BaseType::UInt32},
                 {0, 1, BaseType::Enum},
                 {1, 1, BaseType::Enum},
                 {5, 1, BaseType::Enum},
                 {6, 1, BaseType::Enum},
                 {25, 2, BaseType::UInt16},
                 {26, 2, BaseType::UInt16},
                 {28, 1, BaseType::Enum},
                 {98, 2, BaseType::UInt16},
                 {99, 2, BaseType::UInt16},
                 {100, 2, BaseType::UInt16}});
    fit_.message(SessionLocal).u32(end_).u32(start_).u32(elapsedMs_).u32(elapsedMs_);
    // The two 16-bit values say that the session's laps begin at index 0 and that there is one.
    fit_.u8(EventSession)
        .u8(EventTypeStop)
        .u8(SportGeneric)
        .u8(0)
        .u16(0)
        .u16(1)
        .u8(SessionTriggerActivityEnd);
    writeSummary(all);
  }

  // Appends to the message already begun by the caller; the order mean, least, greatest is that of
  // the last three fields of both definitions.
  void writeSummary(const Summary &all) {
    fit_.u16(tenthsOfPercent(all.mean()))
        .u16(tenthsOfPercent(all.least()))
        .u16(tenthsOfPercent(all.greatest()));
  }

  void writeActivity() {
    fit_.define(ActivityLocal, ActivityMessage,
                {{Timestamp, 4, BaseType::UInt32},
                 {0, 4, BaseType::UInt32},
                 {1, 2, BaseType::UInt16},
                 {2, 1, BaseType::Enum},
                 {3, 1, BaseType::Enum},
                 {4, 1, BaseType::Enum},
                 {5, 4, BaseType::UInt32}});
    // FIT's local timestamp is the UTC one shifted by the machine's offset from UTC at that time.
    const int offset = record_.startLocal().addMSecs(elapsedMs_).offsetFromUtc();
    // The 16-bit 1 is the number of sessions, matching the single session message written before.
    fit_.message(ActivityLocal).u32(end_).u32(elapsedMs_).u16(1).u8(ActivityManual).u8(EventActivity);
    // An offset west of UTC is negative; the unsigned sum wraps around, so -18000 gives a time 5
    // hours before end_.
    fit_.u8(EventTypeStop).u32(end_ + static_cast<uint32_t>(offset));
  }

  const ExportRecord &record_;
  const int channel_, other_;
  // Members are initialised in the order they are declared, and later ones are worked out from
  // earlier ones: messages_ needs rowsPerMessage_, end_ needs start_ and elapsedMs_, and the
  // encoder's reserve needs messages_. Keep this order.
  const int rowsPerMessage_, secondsPerMessage_, messages_;
  const uint32_t start_, elapsedMs_, end_;
  Encoder fit_;
};

}  // namespace

// Checks the sensor and the path before encoding, so a refusal costs little and leaves the disk as
// it was. The result's record count is set only when the file is in place.
FitWriteResult fit::writeFitFile(const QString &path, const Recording &store,
                                 const AcquisitionSettings &settings, const FitOptions &options) {
  FitWriteResult result;
  const ExportRecord record(store, settings);
  // The channel counts from 0; the message names it from 1, as the field names do.
  if (options.channel < 0 || options.channel >= record.channels()) {
    result.message =
        QCoreApplication::translate("Files", "The record has no sensor %1.").arg(options.channel + 1);
    return result;
  }
  if (Outcome refused = file_check::canWrite(path); !refused.ok()) {
    // canWrite returns a plain Outcome, so only that part of the result is replaced.
    static_cast<Outcome &>(result) = refused;
    return result;
  }
  ActivityFile activity(record, options.channel);
  const QByteArray bytes = activity.encode();
  // QSaveFile writes to a temporary file that replaces the target at commit, so an earlier file of
  // that name survives a failure.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    result.message = QStringLiteral("Unable to create file.");
    return result;
  }
  // A short write skips the commit, and the temporary file is then discarded when `file` goes out
  // of scope.
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    result.message = QCoreApplication::translate("Files", "Unable to write the file completely.");
    return result;
  }
  result.records = activity.messages();
  return result;
}
