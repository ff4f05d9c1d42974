/*
 * Writes recordings with snirf::writeSnirfFile into a temporary folder and reads them back through
 * the HDF5 library, so the writer is not checked by code of its own. The recordings are built in
 * memory or loaded from a CSV file; SnirfFile then opens the export, and most of its getters check
 * the stored type or shape before they return a value. Numbers are compared exactly, with NaN
 * standing for a missing sample. The fixture fixes the time zone around each test, because start
 * times are converted from local time to UTC.
 */
#include "files/snirf/snirf_writer.h"

#include <H5Cpp.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "files/csv/csv_reader.h"
#include "tests/files/csv/csv_fixtures.h"

using namespace csv_fixtures;

namespace {

// Reads a SNIRF file back through the HDF5 library, checking the types the format asks for.
class SnirfFile {
 public:
  // Opens read-only, and the HDF5 library throws if the file is missing or is not HDF5, which
  // fails the test at once.
  explicit SnirfFile(const QString &path) : file(QFile::encodeName(path).toStdString(), H5F_ACC_RDONLY) {}

  // Only the last part of the path may be missing: HDF5 treats an absent group on the way there as
  // an error, not as a plain no.
  bool has(const std::string &path) const { return file.nameExists(path); }

  // A scalar variable-length string.
  std::string text(const std::string &path) const {
    const H5::DataSet set = file.openDataSet(path);
    EXPECT_EQ(set.getSpace().getSimpleExtentNdims(), 0) << path;
    EXPECT_TRUE(set.getStrType().isVariableStr()) << path;
    std::string value;
    set.read(value, set.getStrType());
    return value;
  }
  std::vector<std::string> texts(const std::string &path) const {
    const H5::DataSet set = file.openDataSet(path);
    EXPECT_TRUE(set.getStrType().isVariableStr()) << path;
    // Room for a single dimension, so the data set must be one-dimensional.
    hsize_t count = 0;
    set.getSpace().getSimpleExtentDims(&count);
    std::vector<char *> pointers(count);
    set.read(pointers.data(), set.getStrType());
    // HDF5 allocates each string during the read. They are copied here, before the reclaim below
    // frees them and leaves the pointers unusable.
    std::vector<std::string> values(pointers.begin(), pointers.end());
    H5Dvlen_reclaim(set.getStrType().getId(), set.getSpace().getId(), H5P_DEFAULT, pointers.data());
    return values;
  }
  // A scalar 32-bit integer.
  int number(const std::string &path) const {
    const H5::DataSet set = file.openDataSet(path);
    EXPECT_EQ(set.getSpace().getSimpleExtentNdims(), 0) << path;
    EXPECT_EQ(set.getTypeClass(), H5T_INTEGER) << path;
    EXPECT_EQ(set.getDataType().getSize(), 4u) << path;
    int value = 0;
    set.read(&value, H5::PredType::NATIVE_INT);
    return value;
  }
  // Floats of `bytes` bytes each, and their dimensions.
  std::vector<double> values(const std::string &path, std::vector<hsize_t> *dims = nullptr,
                             size_t bytes = 8) const {
    // The width is checked on the type in the file, while the read converts to double. Widening a
    // 32-bit float is exact, so callers can compare such values without a tolerance.
    const H5::DataSet set = file.openDataSet(path);
    EXPECT_EQ(set.getTypeClass(), H5T_FLOAT) << path;
    EXPECT_EQ(set.getDataType().getSize(), bytes) << path;
    const H5::DataSpace space = set.getSpace();
    std::vector<hsize_t> shape(static_cast<size_t>(space.getSimpleExtentNdims()));
    space.getSimpleExtentDims(shape.data());
    if (dims != nullptr) *dims = shape;
    std::vector<double> data(static_cast<size_t>(space.getSimpleExtentNpoints()));
    if (!data.empty()) set.read(data.data(), H5::PredType::NATIVE_DOUBLE);
    return data;
  }
  bool compressed(const std::string &path) const {
    const H5::DSetCreatPropList layout = file.openDataSet(path).getCreatePlist();
    return layout.getLayout() == H5D_CHUNKED && layout.allFiltersAvail() && layout.getNfilters() == 2;
  }

 private:
  H5::H5File file;
};

constexpr double Nan = std::nan("");

// A value as the file must hold it: a float of the store in double precision, or NaN.
MATCHER_P(IsValue, expected, "") {
  // NaN is not equal to itself, so an expected NaN needs its own test. Other values must match to
  // the last bit, which means an expectation has to be computed with the same operations as the
  // writer's result.
  return std::isnan(expected) ? std::isnan(arg) : arg == expected;
}
template <typename... T>
auto valuesAre(T... v) {
  // Casting each argument lets ints, floats and doubles be mixed in one list. ElementsAre also
  // fails when the number of values differs, so a missing or extra row is noticed.
  return ::testing::ElementsAre(IsValue(static_cast<double>(v))...);
}

// The start times are local; the file carries them in UTC, so these tests run in a zone with
// summer time.
class SnirfWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    previousZone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    // The C library may keep the zone it read earlier; tzset makes it take up the changed
    // variable. TearDown needs the same call after restoring it.
    tzset();
  }
  void TearDown() override {
    // A null array means the variable was not set before. Setting it to an empty text instead
    // would not restore that state.
    if (previousZone.isNull())
      qunsetenv("TZ");
    else
      qputenv("TZ", previousZone);
    tzset();
  }
  QString path(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }

  QByteArray previousZone;
  // Each test gets a new fixture and so a folder of its own, which is deleted with its contents
  // when the fixture is destroyed.
  QTemporaryDir folder;
};

// Two channels at 200 ms: CH1 with a filler on row 2, CH2 stopping after row 2; events out of order
// and one past the record.
void makeTwoChannels(Recording &store, AcquisitionSettings &settings) {
  store.channelCount = 2;
  settings.rateIndex = 2;
  store.dataSerial[0] = QStringLiteral("Rk730-0042");
  store.dataSerial[1] = QStringLiteral("Rk730-0043");
  // The two channels start 250 ms apart, and the first start has a fraction of a second, so the
  // exported time shows which start is used and how the fraction is treated.
  store.startTime[0] = encodeDateTime(2026, 7, 1, 9, 30, 0, 750);
  store.startTime[1] = encodeDateTime(2026, 7, 1, 9, 30, 1);
  const Sample ch1[] = {sampleA(), sampleB(), filler(store), sampleA(), sampleB()};
  for (int r = 0; r < 5; ++r) put(store, 0, r, ch1[r]);
  const Sample ch2[] = {sampleB(), sampleA(), sampleA()};
  for (int r = 0; r < 3; ++r) put(store, 1, r, ch2[r]);
  // Rows run from 0 to 4 because CH1 has five samples. Row 5 is therefore the first one past the
  // record.
  store.addEvent(OperatorEvents, 3);
  store.addEvent(OperatorEvents, 1);
  store.addEvent(OperatorEvents, 5);
  store.addEvent(1, 4);
}

}  // namespace

TEST_F(SnirfWriter, WritesTheLayoutMneAndHomer3Read) {
  Recording store;
  AcquisitionSettings settings;
  makeTwoChannels(store, settings);
  // Describes the events already added at rows 1 and 3. Sharing a label puts them into one stim
  // group, while their durations, 30 and 0, stay separate.
  store.describeMark(OperatorEvents, 1, {QStringLiteral("cuff"), 30, 0});
  store.describeMark(OperatorEvents, 3, {QStringLiteral("cuff"), 0, 0});
  const SnirfWriteResult result = snirf::writeSnirfFile(path("out.snirf"), store, settings);
  ASSERT_TRUE(result.ok()) << result.message.toStdString();
  // The longer channel sets the number of rows; CH2 has only three samples.
  EXPECT_EQ(result.rows, 5);
  const SnirfFile f(path("out.snirf"));

  EXPECT_EQ(f.text("/formatVersion"), "1.1");
  // The time is CH1's start, 09:30:00.750, less the two hours of Berlin summer time. The 750 ms
  // are cut off, not rounded up to 07:30:01, and CH2's later start does not appear here.
  const std::pair<const char *, const char *> tags[] = {{"SubjectID", "unknown"},
                                                        {"MeasurementDate", "2026-07-01"},
                                                        {"MeasurementTime", "07:30:00Z"},
                                                        {"LengthUnit", "mm"},
                                                        {"TimeUnit", "s"},
                                                        {"FrequencyUnit", "Hz"},
                                                        {"ManufacturerName", "Kelvra"},
                                                        {"Model", "Rk730"},
                                                        {"SerialNumberCH1", "Rk730-0042"},
                                                        {"SerialNumberCH2", "Rk730-0043"}};
  for (const auto &[name, value] : tags)
    EXPECT_EQ(f.text(std::string("/nirs/metaDataTags/") + name), value) << name;

  // Measurement lists: channel, label and unit of each column.
  struct Column {
    const char *data;
    int k, channel;
    const char *label, *unit;
  };
  // Each channel fills two neighbouring columns, and k counts from 1: channel c has columns 2c - 1
  // and 2c, so CH2's HbR is column 4. The time series below must follow this same order, since the
  // lists are what names its columns.
  const Column columns[] = {{"data1", 1, 1, "HbO", "M"}, {"data1", 2, 1, "HbR", "M"},
                            {"data1", 3, 2, "HbO", "M"}, {"data1", 4, 2, "HbR", "M"},
                            {"data2", 1, 1, "HbT", "M"}, {"data2", 2, 1, "StO2", "%"},
                            {"data2", 3, 2, "HbT", "M"}, {"data2", 4, 2, "StO2", "%"}};
  for (const Column &c : columns) {
    const std::string list = std::string("/nirs/") + c.data + "/measurementList" + std::to_string(c.k) + "/";
    EXPECT_EQ(f.number(list + "sourceIndex"), c.channel) << list;
    EXPECT_EQ(f.number(list + "detectorIndex"), c.channel) << list;
    EXPECT_EQ(f.number(list + "wavelengthIndex"), 1) << list;
    EXPECT_EQ(f.number(list + "dataType"), 99999) << list;
    EXPECT_EQ(f.number(list + "dataTypeIndex"), 1) << list;
    EXPECT_EQ(f.text(list + "dataTypeLabel"), c.label) << list;
    EXPECT_EQ(f.text(list + "dataUnit"), c.unit) << list;
  }
  // Two channels with two quantities each make four columns; a fifth list would describe a column
  // that does not exist.
  EXPECT_FALSE(f.has("/nirs/data1/measurementList5"));

  // Expected values come from the samples put into the store. Haemoglobin is divided by 1000 to
  // reach the unit M, and StO2, a fraction in the store, is multiplied by 100 for percent.
  const Sample a = sampleA(), b = sampleB();
  std::vector<hsize_t> dims;
  // Row after row: CH1 then CH2. The filler of row 2 and CH2's rows after its count are NaN.
  EXPECT_THAT(f.values("/nirs/data1/dataTimeSeries", &dims),
              valuesAre(a.oxhb / 1000.0, a.dxhb / 1000.0, b.oxhb / 1000.0, b.dxhb / 1000.0,  //
                        b.oxhb / 1000.0, b.dxhb / 1000.0, a.oxhb / 1000.0, a.dxhb / 1000.0,  //
                        Nan, Nan, a.oxhb / 1000.0, a.dxhb / 1000.0,                          //
                        a.oxhb / 1000.0, a.dxhb / 1000.0, Nan, Nan,                          //
                        b.oxhb / 1000.0, b.dxhb / 1000.0, Nan, Nan));
  EXPECT_EQ(dims, (std::vector<hsize_t>{5, 4}));
  const std::vector<double> totals = f.values("/nirs/data2/dataTimeSeries", &dims);
  EXPECT_EQ(dims, (std::vector<hsize_t>{5, 4}));
  EXPECT_THAT(std::vector<double>(totals.begin(), totals.begin() + 4),
              valuesAre(a.tohb / 1000.0, a.sto2 * 100.0, b.tohb / 1000.0, b.sto2 * 100.0));
  // Both data groups carry a time vector of their own, with one entry a row: row 3 at 200 ms is
  // 0.6 s.
  for (const char *data : {"data1", "data2"}) {
    EXPECT_THAT(f.values(std::string("/nirs/") + data + "/time", &dims), valuesAre(0.0, 0.2, 0.4, 0.6, 0.8));
    EXPECT_EQ(dims, (std::vector<hsize_t>{5}));
    EXPECT_TRUE(f.compressed(std::string("/nirs/") + data + "/dataTimeSeries"));
  }

  // Twelve aux groups: the three axes of both sensors of each channel.
  const char *axes[] = {"ACCEL_X", "ACCEL_Y", "ACCEL_Z", "GYRO_X", "GYRO_Y", "GYRO_Z"};
  // n % 6 picks the axis and n < 6 the channel. For n = 8 the group is aux9 with axis 2, ACCEL_Z
  // of CH2 in g, which is why aux9 is compared with acc[2] further down.
  for (int n = 0; n < 12; ++n) {
    const std::string aux = "/nirs/aux" + std::to_string(n + 1) + "/";
    EXPECT_EQ(f.text(aux + "name"), std::string(axes[n % 6]) + (n < 6 ? " CH1" : " CH2"));
    EXPECT_EQ(f.text(aux + "dataUnit"), n % 6 < 3 ? "g" : "deg/s");
    // CH2's groups have five times as well, although it has three samples; the rows without one
    // hold NaN.
    EXPECT_EQ(f.values(aux + "time").size(), 5u);
  }
  EXPECT_FALSE(f.has("/nirs/aux13"));
  // The sensor's motion values, as the 32-bit floats they are.
  EXPECT_THAT(f.values("/nirs/aux4/dataTimeSeries", &dims, 4),
              valuesAre(a.gyr[0], b.gyr[0], Nan, a.gyr[0], b.gyr[0]));
  // A single column is still a two-dimensional data set, five by one, unlike the time vector.
  EXPECT_EQ(dims, (std::vector<hsize_t>{5, 1}));
  EXPECT_THAT(f.values("/nirs/aux9/dataTimeSeries", nullptr, 4),
              valuesAre(b.acc[2], a.acc[2], a.acc[2], Nan, Nan));

  // A group a label, its marks sorted with their durations; the mark past the record left out.
  EXPECT_EQ(f.text("/nirs/stim1/name"), "cuff");
  // Each row is start, duration and a value of 1. The event at row 1 starts at 0.2 s and lasts 30
  // s, the one at row 3 starts at 0.6 s, though they were added in the opposite order.
  EXPECT_THAT(f.values("/nirs/stim1/data", &dims), valuesAre(0.2, 30, 1, 0.6, 0, 1));
  EXPECT_EQ(dims, (std::vector<hsize_t>{2, 3}));
  EXPECT_EQ(f.text("/nirs/stim2/name"), "Mark 3");
  EXPECT_THAT(f.values("/nirs/stim2/data"), valuesAre(0.8, 0, 1));
  // The event at row 5 would start at 1.0 s, after the last sample at 0.8 s, and must not lead to
  // a group either.
  EXPECT_FALSE(f.has("/nirs/stim3"));

  EXPECT_THAT(f.values("/nirs/probe/wavelengths"), valuesAre(760, 850));
  // Channels are laid out 40 mm apart along y, and each detector sits 30 mm from its source along
  // x. CH2 thus has its source at (0, 40, 0) and its detector at (30, 40, 0); the 2D positions
  // drop the z value.
  EXPECT_THAT(f.values("/nirs/probe/sourcePos3D", &dims), valuesAre(0, 0, 0, 0, 40, 0));
  EXPECT_EQ(dims, (std::vector<hsize_t>{2, 3}));
  EXPECT_THAT(f.values("/nirs/probe/detectorPos3D"), valuesAre(30, 0, 0, 30, 40, 0));
  EXPECT_THAT(f.values("/nirs/probe/detectorPos2D"), valuesAre(30, 0, 30, 40));
  EXPECT_EQ(f.texts("/nirs/probe/sourceLabels"),
            (std::vector<std::string>{"Rk730-0042 source", "Rk730-0043 source"}));
  EXPECT_EQ(f.texts("/nirs/probe/detectorLabels"),
            (std::vector<std::string>{"Rk730-0042 detector", "Rk730-0043 detector"}));
}

// The older layout holds TOHb and StO2 only: HbO and HbR are unknown, not zero, and there is no aux.
TEST_F(SnirfWriter, RecordWithoutSensorColumnsHasNoHbOHbROrAux) {
  Recording store;
  AcquisitionSettings settings;
  ViewState view;
  ASSERT_TRUE(csv::readMeasurementCsvFile(
                  QStringLiteral(KELVRA_SOURCE_DIR "/tests/files/snirf/one_channel_old_layout.csv"), store,
                  settings, view)
                  .ok());
  // The last argument supplies the subject's ID; the test above omits it and gets "unknown".
  ASSERT_TRUE(snirf::writeSnirfFile(path("old.snirf"), store, settings, {QStringLiteral("P07")}).ok());
  const SnirfFile f(path("old.snirf"));
  EXPECT_EQ(f.text("/nirs/metaDataTags/SubjectID"), "P07");
  EXPECT_EQ(f.text("/nirs/metaDataTags/MeasurementDate"), "2026-01-15");
  EXPECT_EQ(f.text("/nirs/metaDataTags/MeasurementTime"), "13:00:00Z");  // winter time, one hour
  std::vector<hsize_t> dims;
  const std::vector<double> haemoglobin = f.values("/nirs/data1/dataTimeSeries", &dims);
  EXPECT_EQ(dims, (std::vector<hsize_t>{8, 2}));
  // The data set still exists with its full shape of eight rows by two columns, and all sixteen
  // values are NaN.
  EXPECT_TRUE(std::all_of(haemoglobin.begin(), haemoglobin.end(), [](double v) { return std::isnan(v); }));
  const std::vector<double> totals = f.values("/nirs/data2/dataTimeSeries");
  // The literals are floats because the store holds floats: 0.05f widened to double differs from
  // 0.05, and the comparison is exact.
  EXPECT_THAT(std::vector<double>(totals.begin(), totals.begin() + 2),
              valuesAre(0.05f / 1000.0, 0.70f * 100.0));
  EXPECT_FALSE(f.has("/nirs/aux1"));
  EXPECT_FALSE(f.has("/nirs/stim1"));
  // One channel still gives a two-dimensional position table, with a single row.
  EXPECT_THAT(f.values("/nirs/probe/sourcePos3D", &dims), valuesAre(0, 0, 0));
  EXPECT_EQ(dims, (std::vector<hsize_t>{1, 3}));
}

// Longer than a chunk of every data set (8192 rows of four columns, 32768 rows of one) and not a
// multiple of either: each row must come back in its place and nothing of the last chunk's padding.
TEST_F(SnirfWriter, RecordOfSeveralChunksReadsBackRowForRow) {
  // 40000 is 4 * 8192 + 7232 and also 32768 + 7232, so both kinds of data set end in a chunk with
  // only 7232 rows in use.
  constexpr int Rows = 40000;
  Recording store;
  AcquisitionSettings settings;
  store.channelCount = 2;
  settings.rateIndex = 2;
  for (int r = 0; r < Rows; ++r) {
    Sample s = sampleA();
    // Each row holds its own number, so a swapped, repeated or shifted row shows up. Floats
    // represent whole numbers up to 2^24 exactly, far above 40000.
    s.oxhb = static_cast<float>(r);
    s.gyr[0] = static_cast<float>(-r);
    put(store, 0, r, s);
    put(store, 1, r, sampleB());
  }
  // More marks than a list reserves: every one is exported.
  constexpr int Marks = Rows / 25;
  // Marks fall on rows 0, 25 and so on to 39975, which makes 1600. The shared label collects them
  // in one stim group.
  for (int r = 0; r < Rows; r += 25) store.addOperatorMark(r, {QStringLiteral("beat"), 0, 0});
  ASSERT_TRUE(snirf::writeSnirfFile(path("long.snirf"), store, settings).ok());
  const SnirfFile f(path("long.snirf"));

  // The first row that differs from expected(row), or -1.
  auto firstWrong = [](const std::vector<double> &values, int stride, auto expected) {
    for (int r = 0; r < Rows; ++r)
      if (values[static_cast<size_t>(r * stride)] != expected(r)) return r;
    return -1;
  };
  std::vector<hsize_t> dims;
  const std::vector<double> haemoglobin = f.values("/nirs/data1/dataTimeSeries", &dims);
  ASSERT_EQ(dims, (std::vector<hsize_t>{Rows, 4}));
  EXPECT_EQ(firstWrong(haemoglobin, 4, [](int r) { return r / 1000.0; }), -1);
  const std::vector<double> gyro = f.values("/nirs/aux4/dataTimeSeries", &dims, 4);
  ASSERT_EQ(dims, (std::vector<hsize_t>{Rows, 1}));
  EXPECT_EQ(firstWrong(gyro, 1, [](int r) { return -r; }), -1);
  // The last aux group, GYRO_Z of CH2, shows that the time vector is complete to the end of the
  // groups.
  const std::vector<double> time = f.values("/nirs/aux12/time", &dims);
  ASSERT_EQ(dims, (std::vector<hsize_t>{Rows}));
  // Whole milliseconds are divided once, so the result is the double nearest to the decimal value.
  // Multiplying by 0.2 would miss it on some rows: 3 * 0.2 is not equal to 0.6.
  EXPECT_EQ(firstWrong(time, 1, [](int r) { return r * 200 / 1000.0; }), -1);
  const std::vector<double> beats = f.values("/nirs/stim1/data", &dims);
  ASSERT_EQ(dims, (std::vector<hsize_t>{Marks, 3}));
  // Three values a mark, so this is the start of the last one: row 39975 at 200 ms is 7995 s.
  EXPECT_EQ(beats[3 * (Marks - 1)], (Rows - 25) * 200 / 1000.0);
  // The loop above saw only the first column; the last row is checked in all four, at the edge of
  // the partly filled chunk.
  EXPECT_THAT(std::vector<double>(haemoglobin.end() - 4, haemoglobin.end()),
              valuesAre((Rows - 1) / 1000.0, sampleA().dxhb / 1000.0, sampleB().oxhb / 1000.0,
                        sampleB().dxhb / 1000.0));
}

TEST_F(SnirfWriter, FailureLeavesNoFileAndAnEarlierOneUnchanged) {
  Recording store;
  AcquisitionSettings settings;
  makeTwoChannels(store, settings);

  // Missing folders are not created on the way; the write fails.
  SnirfWriteResult result = snirf::writeSnirfFile(path("no/such/folder/out.snirf"), store, settings);
  EXPECT_EQ(result.message, QStringLiteral("Unable to create file."));

  // A folder in the way is refused before anything is written, and nothing stays behind.
  ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("taken.snirf/inside")));
  result = snirf::writeSnirfFile(path("taken.snirf"), store, settings);
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.message, "Unable to create file. " + path("taken.snirf") + " is not a regular file.");
  EXPECT_TRUE(QDir(path("taken.snirf/inside")).exists());

  // An earlier file is replaced as a whole.
  QFile earlier(path("out.snirf"));
  ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
  // This text is not HDF5, so reading the format version afterwards can only succeed if the old
  // content is gone.
  earlier.write("an older export");
  // Closing flushes the text to disk and releases the file before the export replaces it.
  earlier.close();
  ASSERT_TRUE(snirf::writeSnirfFile(path("out.snirf"), store, settings).ok());
  EXPECT_EQ(SnirfFile(path("out.snirf")).text("/formatVersion"), "1.1");
  // Hidden files are listed too, so a temporary file left by the failed or the successful export
  // would show. The folder taken.snirf does not appear because only files are asked for.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList()
                                                                           << QStringLiteral("out.snirf"));
}
