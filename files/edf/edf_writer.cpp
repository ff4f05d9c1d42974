#include "files/edf/edf_writer.h"

#include <edflib.h>

#include <QCoreApplication>
#include <QFile>
#include <cmath>
#include <numeric>
#include <optional>
#include <vector>

#include "files/export_record.h"
#include "files/sibling_file.h"

namespace {

struct Quantity {
  const char *name;
  const char *unit;
  int decimals;  // as the measurement file prints it
  double (*value)(const Sample &s);
  bool sensorColumn;  // absent from the file layout without sensor columns
};

// Per channel, in this order; the values as the measurement file computes them before printing.
constexpr Quantity Quantities[] = {
    {"StO2", "%", 2, [](const Sample &s) { return static_cast<double>(s.sto2) * 100.0; }, false},
    {"OXHb", "mM", 4, [](const Sample &s) { return double{s.oxhb}; }, true},
    {"DXHb", "mM", 4, [](const Sample &s) { return double{s.dxhb}; }, true},
    {"TOHb", "mM", 4, [](const Sample &s) { return double{s.tohb}; }, false},
    {"AccX", "g", 3, [](const Sample &s) { return double{s.acc[0]}; }, true},
    {"AccY", "g", 3, [](const Sample &s) { return double{s.acc[1]}; }, true},
    {"AccZ", "g", 3, [](const Sample &s) { return double{s.acc[2]}; }, true},
    {"GyrX", "deg/s", 1, [](const Sample &s) { return double{s.gyr[0]}; }, true},
    {"GyrY", "deg/s", 1, [](const Sample &s) { return double{s.gyr[1]}; }, true},
    {"GyrZ", "deg/s", 1, [](const Sample &s) { return double{s.gyr[2]}; }, true},
};

// EDF keeps a physical limit in eight characters.
bool printsInEightCharacters(double value, int decimals) {
  const double integer = std::fabs(std::trunc(value));
  const int digits = integer < 1 ? 1 : static_cast<int>(std::floor(std::log10(integer))) + 1;
  return (value < 0 ? 1 : 0) + digits + (decimals > 0 ? decimals + 1 : 0) <= 8;
}

struct Limits {
  double low, high;
};

// The physical limits of a signal whose values lie in [min, max]: multiples of a power of ten
// that print in eight characters, with `steps` digital steps from one to the other each at most
// 10^-decimals. Empty when no such limits exist.
std::optional<Limits> physicalLimits(double min, double max, int decimals, double steps) {
  const double precision = std::pow(10.0, -decimals);
  // A coarser grid only when the limits' digits do not fit at the file's precision.
  for (int d = decimals; d >= -7; --d) {
    const double grid = std::pow(10.0, -d);
    const double low = std::floor(min / grid) * grid;
    const double high = std::max(std::ceil(max / grid) * grid, low + grid);
    if (!printsInEightCharacters(low, d) || !printsInEightCharacters(high, d)) continue;
    if ((high - low) / steps > precision) return std::nullopt;
    return Limits{low, high};
  }
  return std::nullopt;
}

struct Signal {
  int channel;
  const Quantity *quantity;
  Limits limits;
  double gain;  // digital steps per physical unit
};

class EdfFile {
 public:
  EdfFile(const ExportRecord &record, const EdfOptions &options)
      : record_(record),
        digitalMin_(options.bdf ? -8388608 : -32768),
        digitalMax_(options.bdf ? 8388607 : 32767),
        bdf_(options.bdf) {
    const int secondsPerRecord = std::lcm(record.intervalMs(), 1000) / 1000;
    rowsPerRecord_ = secondsPerRecord * 1000 / record.intervalMs();
    records_ = std::max(1, (record.rows() + rowsPerRecord_ - 1) / rowsPerRecord_);
  }

  // The signals with their limits; a failure names the one whose values do not fit.
  Outcome chooseSignals() {
    const double steps = static_cast<double>(digitalMax_) - digitalMin_;
    for (int c = 0; c < record_.channels(); ++c)
      for (const Quantity &q : Quantities) {
        if (q.sensorColumn && !record_.sensorColumns()) continue;
        const auto [min, max] = range(c, q);
        const std::optional<Limits> limits = physicalLimits(min, max, q.decimals, steps);
        if (!limits)
          return Outcome::failure(
              bdf_ ? QCoreApplication::translate("Files", "The values of %1 are too far apart for BDF+.")
                         .arg(label(c, q))
                   : QCoreApplication::translate(
                         "Files",
                         "The values of %1 are too far apart for EDF+: export the record as BDF+ (.bdf).")
                         .arg(label(c, q)));
        signals_.push_back({c, &q, *limits, steps / (limits->high - limits->low)});
      }
    return {};
  }

  Outcome write(const QString &path) {
    const Outcome failed =
        Outcome::failure(QCoreApplication::translate("Files", "Unable to write the file completely."));
    const int handle = edfopen_file_writeonly(QFile::encodeName(path).constData(),
                                              bdf_ ? EDFLIB_FILETYPE_BDFPLUS : EDFLIB_FILETYPE_EDFPLUS,
                                              static_cast<int>(signals_.size()));
    if (handle < 0) return Outcome::failure(QStringLiteral("Unable to create file."));
    const bool written = writeHeader(handle) && writeSamples(handle) && writeAnnotations(handle);
    return edfclose_file(handle) == 0 && written ? Outcome{} : failed;
  }

 private:
  static QString label(int ch, const Quantity &q) {
    return QStringLiteral("CH%1 %2").arg(ch + 1).arg(QLatin1String(q.name));
  }

  // The least and greatest finite value of the quantity in the channel; 0 and 0 when there is none.
  std::pair<double, double> range(int ch, const Quantity &q) const {
    double min = HUGE_VAL, max = -HUGE_VAL;
    for (int r = 0; r < record_.rows(); ++r)
      if (const Sample *s = record_.sample(ch, r)) {
        const double v = q.value(*s);
        if (!std::isfinite(v)) continue;
        min = std::min(min, v);
        max = std::max(max, v);
      }
    return min <= max ? std::pair{min, max} : std::pair{0.0, 0.0};
  }

  bool writeHeader(int handle) const {
    bool ok = edf_set_datarecord_duration(handle, rowsPerRecord_ * record_.intervalMs() * 100) == 0;
    for (int i = 0; i < static_cast<int>(signals_.size()); ++i) {
      const Signal &s = signals_[static_cast<size_t>(i)];
      ok = ok && edf_set_samplefrequency(handle, i, rowsPerRecord_) == 0 &&
           edf_set_physical_minimum(handle, i, printable(s.limits.low)) == 0 &&
           edf_set_physical_maximum(handle, i, printable(s.limits.high)) == 0 &&
           edf_set_digital_minimum(handle, i, digitalMin_) == 0 &&
           edf_set_digital_maximum(handle, i, digitalMax_) == 0 &&
           edf_set_label(handle, i, label(s.channel, *s.quantity).toLatin1().constData()) == 0 &&
           edf_set_physical_dimension(handle, i, s.quantity->unit) == 0;
    }
    // EDF takes years 1985 to 2084; a record outside them gets the start EDF uses for "unknown".
    const QDateTime start = record_.startLocal();
    const QDate day =
        start.date().year() >= 1985 && start.date().year() <= 2084 ? start.date() : QDate(1985, 1, 1);
    const QTime time = day == start.date() ? start.time() : QTime(0, 0);
    ok = ok &&
         edf_set_startdatetime(handle, day.year(), day.month(), day.day(), time.hour(), time.minute(),
                               time.second()) == 0 &&
         edf_set_subsecond_starttime(handle, time.msec() * 10000) == 0;
    QStringList serials;
    for (int c = 0; c < record_.channels(); ++c) serials << record_.serial(c);
    ok = ok && edf_set_equipment(handle, asciiField(serials.join(QLatin1Char(','))).constData()) == 0;
    return ok && edf_set_number_of_annotation_signals(handle, annotationSignals()) == 0;
  }

  // EDFlib prints a limit with all its digits and keeps the first eight characters: 61.26, which is
  // 61.2599999… as a double, would become 61.25999. A nudge away from zero that only the digits
  // beyond the eighth character see keeps the decimal value the samples were scaled with.
  static double printable(double limit) { return limit + std::copysign(std::fabs(limit) * 1e-12, limit); }

  // Header fields are printable ASCII.
  static QByteArray asciiField(const QString &text) {
    QByteArray field = text.toLatin1();
    for (char &c : field)
      if (c < 0x21 || c > 0x7e) c = '_';
    return field;
  }

  bool writeSamples(int handle) const {
    std::vector<int> block(signals_.size() * static_cast<size_t>(rowsPerRecord_));
    for (int rec = 0; rec < records_; ++rec) {
      int *out = block.data();
      const int first = rec * rowsPerRecord_;
      for (const Signal &s : signals_)
        for (int r = first; r < first + rowsPerRecord_; ++r)
          *out++ = digital(s, record_.sample(s.channel, r));
      if (edf_blockwrite_digital_samples(handle, block.data()) != 0) return false;
    }
    return true;
  }

  // The sample's value as a digital value within the limits; the digital minimum when it has none.
  int digital(const Signal &s, const Sample *sample) const {
    if (sample == nullptr) return digitalMin_;
    const double v = s.quantity->value(*sample);
    if (!std::isfinite(v)) return digitalMin_;
    const double steps = std::round((v - s.limits.low) * s.gain);
    return static_cast<int>(
        std::clamp(digitalMin_ + steps, digitalMin_ + 1.0, static_cast<double>(digitalMax_)));
  }

  // Annotations in EDFlib's units of 100 µs.
  long long ticksAt(int row) const { return static_cast<long long>(row) * record_.intervalMs() * 10; }

  // Runs of rows, up to the end of the last data record, where channel ch has no sample.
  template <typename Run>
  void forEachMissingRun(int ch, Run run) const {
    const int rows = records_ * rowsPerRecord_;
    for (int r = 0; r < rows;) {
      if (record_.sample(ch, r) != nullptr) {
        ++r;
        continue;
      }
      const int first = r;
      while (r < rows && record_.sample(ch, r) == nullptr) ++r;
      run(first, r - first);
    }
  }

  int annotationCount() const {
    int count = 0;
    count += static_cast<int>(record_.marks().size());
    for (int c = 0; c < record_.channels(); ++c) forEachMissingRun(c, [&](int, int) { ++count; });
    return count;
  }

  // Each data record has room for one annotation per annotation signal.
  int annotationSignals() const { return std::clamp((annotationCount() + records_ - 1) / records_, 1, 64); }

  bool writeAnnotations(int handle) const {
    bool ok = true;
    for (const Mark &m : record_.marks()) {
      const long long duration = m.details.duration > 0 ? std::llround(m.details.duration * 10000) : -1;
      ok = ok && edfwrite_annotation_utf8(handle, ticksAt(m.row), duration,
                                          m.details.label.toUtf8().constData()) == 0;
    }
    for (int c = 0; c < record_.channels(); ++c) {
      const QByteArray text = QStringLiteral("CH%1 samples missing").arg(c + 1).toUtf8();
      forEachMissingRun(c, [&](int first, int count) {
        ok = ok && edfwrite_annotation_utf8(handle, ticksAt(first), ticksAt(count), text.constData()) == 0;
      });
    }
    return ok;
  }

  const ExportRecord &record_;
  const int digitalMin_, digitalMax_;
  const bool bdf_;
  int rowsPerRecord_ = 1;
  int records_ = 1;
  std::vector<Signal> signals_;
};

}  // namespace

EdfWriteResult edf::writeEdfFile(const QString &path, const Recording &store,
                                 const AcquisitionSettings &settings, const EdfOptions &options) {
  EdfWriteResult result;
  const ExportRecord record(store, settings);
  EdfFile file(record, options);
  static_cast<Outcome &>(result) = file.chooseSignals();
  if (!result.ok()) return result;
  static_cast<Outcome &>(result) =
      exports::writeThroughSibling(path, [&](const QString &temporary) { return file.write(temporary); });
  if (result.ok()) result.rows = record.rows();
  return result;
}
