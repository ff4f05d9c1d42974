#include "files/snirf/snirf_writer.h"

#include <QFile>
#include <deque>
#include <limits>
#include <optional>

#include "files/sibling_file.h"
#include "files/snirf/hdf5_output.h"
#include "files/snirf/snirf_series.h"

namespace snirf {

using namespace hdf5_output;

namespace {

// SNIRF's code for processed data; the labels say which haemoglobin quantity a series holds.
constexpr int32_t ProcessedData = 99999;
// MNE reads only files with exactly two wavelengths; the sensor's are nominal here, as the file
// carries haemoglobin, not light intensities.
constexpr double Wavelengths[] = {760, 850};
constexpr double SensorSpacingMm = 40;
constexpr double SourceDetectorMm = 30;

// OXHb and DXHb of a file without sensor columns are unknown.
constexpr ColumnFill NotInFile =
    fillColumn<[](const Sample &) { return std::numeric_limits<double>::quiet_NaN(); }>;

struct Quantity {
  const char *label;
  const char *unit;
  ColumnFill fill;
};

// Per channel, in this order.
constexpr Quantity Haemoglobin[] = {
    {"HbO", "M", fillColumn<[](const Sample &s) { return s.oxhb / 1000.0; }>},
    {"HbR", "M", fillColumn<[](const Sample &s) { return s.dxhb / 1000.0; }>},
};
constexpr Quantity TotalAndSaturation[] = {
    {"HbT", "M", fillColumn<[](const Sample &s) { return s.tohb / 1000.0; }>},
    {"StO2", "%", fillColumn<[](const Sample &s) { return s.sto2 * 100.0; }>},
};
constexpr Quantity Motion[] = {
    {"ACCEL_X", "g", fillColumn<[](const Sample &s) { return double{s.acc[0]}; }>},
    {"ACCEL_Y", "g", fillColumn<[](const Sample &s) { return double{s.acc[1]}; }>},
    {"ACCEL_Z", "g", fillColumn<[](const Sample &s) { return double{s.acc[2]}; }>},
    {"GYRO_X", "deg/s", fillColumn<[](const Sample &s) { return double{s.gyr[0]}; }>},
    {"GYRO_Y", "deg/s", fillColumn<[](const Sample &s) { return double{s.gyr[1]}; }>},
    {"GYRO_Z", "deg/s", fillColumn<[](const Sample &s) { return double{s.gyr[2]}; }>},
};

QString channelName(int ch) {
  return QStringLiteral("CH%1").arg(ch + 1);
}

// The record's series: every dataTimeSeries and the one time vector they share (written once, then
// linked into each group), filled side by side in one pass over the record.
class SeriesPass {
 public:
  SeriesPass(const ExportRecord &record, ShuffledDeflate &packer) : record_(record), packer_(packer) {}

  void add(const H5::Group &group, std::vector<SnirfSeries> columns, StoredAs storedAs = StoredAs::Float64) {
    series_.push_back({DoublesOutput(group, "dataTimeSeries", record_.rows(),
                                     static_cast<int>(columns.size()), false, packer_, storedAs),
                       std::move(columns)});
    if (time_) return writeLink(group, "time", time_->dataSet());
    time_.emplace(group, "time", record_.rows(), 1, true, packer_);
  }

  void write() {
    // A few rows of every series at a time, while those samples are in the cache.
    constexpr int PassRows = 1024;
    for (int first = 0; first < record_.rows(); first += PassRows) {
      const int count = std::min(PassRows, record_.rows() - first);
      time_->append(count, [this](int from, int rows, double *out) {
        for (int r = from; r < from + rows; ++r) *out++ = record_.secondsAt(r);
      });
      for (Series &series : series_)
        series.output.append(count, [&](int from, int rows, double *out) {
          fillSeries(record_, series.columns, from, rows, out);
        });
    }
  }

 private:
  struct Series {
    DoublesOutput output;
    std::vector<SnirfSeries> columns;
  };

  const ExportRecord &record_;
  ShuffledDeflate &packer_;
  std::optional<DoublesOutput> time_;
  std::deque<Series> series_;  // a deque: adding one never copies the chunks of the others
};

// dataN: the quantities of every channel, channel after channel, each with its measurement list.
void writeData(const H5::Group &nirs, const char *name, const ExportRecord &record,
               const Quantity (&quantities)[2], bool known, SeriesPass &series) {
  const H5::Group data = nirs.createGroup(name);
  std::vector<SnirfSeries> columns;
  for (int c = 0; c < record.channels(); ++c)
    for (const Quantity &q : quantities) {
      columns.push_back({c, known ? q.fill : NotInFile});
      const std::string list = "measurementList" + std::to_string(columns.size());
      const H5::Group measurement = data.createGroup(list);
      writeInt(measurement, "sourceIndex", c + 1);
      writeInt(measurement, "detectorIndex", c + 1);
      writeInt(measurement, "wavelengthIndex", 1);
      writeInt(measurement, "dataType", ProcessedData);
      writeString(measurement, "dataTypeLabel", QString::fromLatin1(q.label));
      writeInt(measurement, "dataTypeIndex", 1);
      writeString(measurement, "dataUnit", QString::fromLatin1(q.unit));
    }
  series.add(data, std::move(columns));
}

void writeAux(const H5::Group &nirs, const ExportRecord &record, SeriesPass &series) {
  int n = 0;
  for (int c = 0; c < record.channels(); ++c)
    for (const Quantity &q : Motion) {
      const H5::Group aux = nirs.createGroup("aux" + std::to_string(++n));
      writeString(aux, "name", QStringLiteral("%1 %2").arg(QLatin1String(q.label), channelName(c)));
      writeString(aux, "dataUnit", QString::fromLatin1(q.unit));
      // The sensor's motion values are 32-bit floats, stored as they are in half the room.
      series.add(aux, {{c, q.fill}}, StoredAs::Float32);
    }
}

// One group a label, named by it: MNE reads each row as an annotation described by the group's name.
void writeStims(const H5::Group &nirs, const ExportRecord &record, ShuffledDeflate &packer) {
  const std::vector<Mark> marks = record.marks();
  int n = 0;
  for (const exports::LabelledMarks &group : exports::marksByLabel(marks)) {
    const H5::Group stim = nirs.createGroup("stim" + std::to_string(++n));
    writeString(stim, "name", group.label);
    // Each row: onset and duration in seconds, value 1.
    writeDoubles(stim, "data", static_cast<int>(group.marks.size()), 3, false, packer,
                 [&](int first, int count, double *out) {
                   for (int i = first; i < first + count; ++i) {
                     const Mark &m = *group.marks[static_cast<size_t>(i)];
                     *out++ = record.secondsAt(m.row);
                     *out++ = m.details.duration;
                     *out++ = 1;
                   }
                 });
  }
}

void writeProbe(const H5::Group &nirs, const ExportRecord &record, ShuffledDeflate &packer) {
  const H5::Group probe = nirs.createGroup("probe");
  writeDoubles(probe, "wavelengths", 2, 1, true, packer, [](int, int, double *out) {
    for (const double w : Wavelengths) *out++ = w;
  });
  // One source and one detector per sensor, side by side; the sensors one below the other.
  const int sensors = record.channels();
  auto positions = [&](const char *name, double x, int dimensions) {
    writeDoubles(probe, name, sensors, dimensions, false, packer, [=](int first, int count, double *out) {
      for (int c = first; c < first + count; ++c) {
        *out++ = x;
        *out++ = SensorSpacingMm * c;
        if (dimensions == 3) *out++ = 0;
      }
    });
  };
  positions("sourcePos3D", 0, 3);
  positions("detectorPos3D", SourceDetectorMm, 3);
  positions("sourcePos2D", 0, 2);
  positions("detectorPos2D", SourceDetectorMm, 2);
  // Labels must differ between sources and detectors as well.
  QStringList sources, detectors;
  for (int c = 0; c < sensors; ++c) {
    const QString sensor = record.serial(c).isEmpty() ? channelName(c) : record.serial(c);
    sources << sensor + QStringLiteral(" source");
    detectors << sensor + QStringLiteral(" detector");
  }
  writeStrings(probe, "sourceLabels", sources);
  writeStrings(probe, "detectorLabels", detectors);
}

void writeMetaData(const H5::Group &nirs, const ExportRecord &record, const SnirfOptions &options) {
  const H5::Group tags = nirs.createGroup("metaDataTags");
  const QDateTime start = record.startUtc();
  writeString(tags, "SubjectID", options.subjectId.isEmpty() ? QStringLiteral("unknown") : options.subjectId);
  writeString(tags, "MeasurementDate", start.toString(QStringLiteral("yyyy-MM-dd")));
  writeString(tags, "MeasurementTime", start.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('Z'));
  writeString(tags, "LengthUnit", QStringLiteral("mm"));
  writeString(tags, "TimeUnit", QStringLiteral("s"));
  writeString(tags, "FrequencyUnit", QStringLiteral("Hz"));
  writeString(tags, "ManufacturerName", QStringLiteral("Kelvra"));
  writeString(tags, "Model", QString::fromLatin1(DevicePrefix).chopped(1));
  for (int c = 0; c < record.channels(); ++c)
    writeString(tags, ("SerialNumber" + channelName(c).toStdString()).c_str(), record.serial(c));
}

void writeSnirf(const H5::H5File &file, const ExportRecord &record, const SnirfOptions &options) {
  writeString(file, "formatVersion", QStringLiteral("1.1"));
  const H5::Group nirs = file.createGroup("nirs");
  writeMetaData(nirs, record, options);
  ShuffledDeflate packer(MaxChunkValues);
  SeriesPass series(record, packer);
  writeData(nirs, "data1", record, Haemoglobin, record.sensorColumns(), series);
  writeData(nirs, "data2", record, TotalAndSaturation, true, series);
  if (record.sensorColumns()) writeAux(nirs, record, series);
  series.write();
  writeStims(nirs, record, packer);
  writeProbe(nirs, record, packer);
}

}  // namespace

SnirfWriteResult writeSnirfFile(const QString &path, const Recording &store,
                                const AcquisitionSettings &settings, const SnirfOptions &options) {
  SnirfWriteResult result;
  const ExportRecord record(store, settings);
  static_cast<Outcome &>(result) = exports::writeThroughSibling(path, [&](const QString &temporary) {
    try {
      H5::Exception::dontPrint();
      // The 1.8 format keeps a small group's links in its header rather than in a B-tree and a heap of
      // its own: a record's thousands of stim groups take a third of the room and time.
      H5::FileAccPropList access;
      access.setLibverBounds(H5F_LIBVER_V18, H5F_LIBVER_V18);
      H5::H5File file(QFile::encodeName(temporary).toStdString(), H5F_ACC_TRUNC,
                      H5::FileCreatPropList::DEFAULT, access);
      writeSnirf(file, record, options);
      file.close();
    } catch (const H5::Exception &e) {
      return Outcome::failure(QStringLiteral("Unable to write the file completely: %1")
                                  .arg(QString::fromStdString(e.getDetailMsg())));
    }
    return Outcome{};
  });
  if (!result.ok()) return result;
  result.rows = record.rows();
  return result;
}

}  // namespace snirf
