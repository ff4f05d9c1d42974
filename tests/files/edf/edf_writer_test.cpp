/*
 * Exports records as EDF+ or BDF+ and checks the files by reading them back with EDFlib. Except in
 * the test of the start's milliseconds, a measurement file is first read into the fixture's `csv`,
 * whose store is then exported and also serves as the reference for the signals, so that read has
 * to come before the export and before expectValues. EdfRead keeps the exported file open and
 * hands out its header, samples and annotations. Between them the tests cover values, gaps, marks,
 * start time, data record length and the choice between 16 and 24 bits.
 */
#include "files/edf/edf_writer.h"

#include <edflib.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "tests/files/csv/csv_fixtures.h"

using namespace csv_fixtures;

namespace {

// An EDF+ or BDF+ file read back through EDFlib's reader.
class EdfRead {
 public:
  // EDFlib fills the header while opening and returns a negative handle on failure, so opened()
  // has to be checked before anything is read. The flag loads all annotations now, which
  // annotations() relies on.
  explicit EdfRead(const QString &path) : header(std::make_unique<edf_hdr_struct>()) {
    handle =
        edfopen_file_readonly(QFile::encodeName(path).constData(), header.get(), EDFLIB_READ_ALL_ANNOTATIONS);
  }
  ~EdfRead() {
    // A failed open leaves nothing to close. The unique_ptr member makes the class non-copyable,
    // so two objects cannot close the same handle.
    if (handle >= 0) edfclose_file(handle);
  }
  bool opened() const { return handle >= 0; }
  int signalCount() const { return header->edfsignals; }
  const edf_param_struct &signal(int s) const { return header->signalparam[s]; }
  std::vector<std::string> labels() const {
    std::vector<std::string> names;
    // EDF pads its header texts with spaces to a fixed width; trimmed() takes them off before
    // labels are compared.
    for (int s = 0; s < signalCount(); ++s)
      names.push_back(QByteArray(signal(s).label).trimmed().toStdString());
    return names;
  }
  // One physical step of the signal.
  double resolution(int s) const {
    // Physical range divided by digital range. With the 65535 steps of 16 bits, a step of 0.0001
    // mM covers at most about 6.55 mM.
    return (signal(s).phys_max - signal(s).phys_min) / (signal(s).dig_max - signal(s).dig_min);
  }
  std::vector<double> physical(int s) {
    // smp_in_file counts whole data records, so the result includes the rows that fill up the last
    // one.
    std::vector<double> values(static_cast<size_t>(signal(s).smp_in_file));
    edfseek(handle, s, 0, EDFSEEK_SET);
    EXPECT_EQ(edfread_physical_samples(handle, s, static_cast<int>(values.size()), values.data()),
              static_cast<int>(values.size()));
    return values;
  }
  std::vector<int> digital(int s) {
    std::vector<int> values(static_cast<size_t>(signal(s).smp_in_file));
    // Physical and digital reads advance the same position of a signal, so after physical(s) it
    // has to be set back to the start.
    edfseek(handle, s, 0, EDFSEEK_SET);
    edfread_digital_samples(handle, s, static_cast<int>(values.size()), values.data());
    return values;
  }
  // (onset in ms, duration in ms or -1, text) of every annotation, in the file's order.
  std::vector<std::tuple<long long, long long, std::string>> annotations() const {
    std::vector<std::tuple<long long, long long, std::string>> found;
    for (int n = 0; n < header->annotations_in_file; ++n) {
      edf_annotation_struct a{};
      edf_get_annotation(handle, n, &a);
      // EDFlib counts time in units of 100 ns, so 10000 of them make a millisecond. A negative
      // duration means that none was given.
      found.emplace_back(a.onset / 10000, a.duration_l < 0 ? -1 : a.duration_l / 10000, a.annotation);
    }
    // Ordered by onset, then duration, then text, so the expected lists do not depend on the order
    // in which the writer stored them.
    std::sort(found.begin(), found.end());
    return found;
  }

  std::unique_ptr<edf_hdr_struct> header;
  int handle = -1;
};

struct Quantity {
  const char *label;
  double precision;  // the measurement file's printed precision
  double (*value)(const Sample &s);
};
// The order is that of the signals within a channel: expectValues looks for quantity q of channel
// c at signal c * 10 + q. StO2 is held as a fraction and exported in percent, 0.6543 as 65.43.
const Quantity Quantities[] = {
    {"StO2", 0.01, [](const Sample &s) { return s.sto2 * 100.0; }},
    {"OXHb", 0.0001, [](const Sample &s) { return double{s.oxhb}; }},
    {"DXHb", 0.0001, [](const Sample &s) { return double{s.dxhb}; }},
    {"TOHb", 0.0001, [](const Sample &s) { return double{s.tohb}; }},
    {"AccX", 0.001, [](const Sample &s) { return double{s.acc[0]}; }},
    {"AccY", 0.001, [](const Sample &s) { return double{s.acc[1]}; }},
    {"AccZ", 0.001, [](const Sample &s) { return double{s.acc[2]}; }},
    {"GyrX", 0.1, [](const Sample &s) { return double{s.gyr[0]}; }},
    {"GyrY", 0.1, [](const Sample &s) { return double{s.gyr[1]}; }},
    {"GyrZ", 0.1, [](const Sample &s) { return double{s.gyr[2]}; }},
};

// Two channels at 20 Hz, 45 rows (the third data record is filled up): values that wander over
// the quantities' ranges, CH1 without rows 10..12 (lost packets), CH2 ending after 30 rows, and
// events of the operator and both sensors.
void makeRecord(Recording &store, AcquisitionSettings &settings, double oxhbSpan = 0.8) {
  store.channelCount = 2;
  // Rate index 0 is 20 rows a second, so row r starts at r * 50 ms.
  settings.rateIndex = 0;
  for (int c = 0; c < 2; ++c) {
    store.dataSerial[c] = QStringLiteral("Rk730-23041%1-101").arg(c);
    store.startTime[c] = encodeDateTime(2026, 7, 1, 9, 30, 5, 250);
    store.lastTime[c] = store.startTime[c];
    for (int r = 0; r < (c == 0 ? 45 : 30); ++r) {
      if (c == 0 && r >= 10 && r <= 12) {
        put(store, c, r, filler(store));
        continue;
      }
      Sample s;
      // Runs from 0 to 1 over channel 1's 45 rows but only to 29/44 in channel 2, so OXHb reaches
      // -0.2 + oxhbSpan in channel 1 alone.
      const double t = r / 44.0;
      s.vbat = 3.7f;
      s.sto2 = static_cast<float>(0.3 + 0.6 * t);
      s.oxhb = static_cast<float>(-0.2 + oxhbSpan * t * t);
      s.dxhb = static_cast<float>(0.05 * std::sin(r));
      s.tohb = s.oxhb + s.dxhb;
      for (int a = 0; a < 3; ++a) s.acc[a] = static_cast<float>((a - 1) * 7.9 * t + 0.01 * r);
      // The factor is 1, 0 and -1 for the three axes, so GyrY stays at zero. Such a signal still
      // needs a physical minimum and maximum that differ, as EDF requires.
      for (int a = 0; a < 3; ++a) s.gyr[a] = static_cast<float>((1 - a) * 1999.0 * std::cos(r));
      // This row has the error flag but keeps its values; expectValues decides by StatusNoData,
      // not by StatusError, whether a row is missing.
      if (r == 20) s.status = StatusError;
      put(store, c, r, s);
    }
  }
  // The entries are row numbers: 4 and 40 are the operator's, 7 and 25 those of the two sensors,
  // which puts the marks at 200, 2000, 350 and 1250 ms.
  RecordingAccess::eventList(store, OperatorEvents)[0] = 4;
  RecordingAccess::eventList(store, OperatorEvents)[1] = 40;
  RecordingAccess::eventList(store, 1)[0] = 7;
  RecordingAccess::eventList(store, 2)[0] = 25;
}

class EdfWriter : public ::testing::Test {
 protected:
  // The record as the measurement file gives it back: the values the export must reproduce.
  void readThroughCsv(const Recording &store, const AcquisitionSettings &settings) {
    // The text rounds values to their printed digits, so the export is compared with what is read
    // back here and not with the original store.
    csv.read(writeToBytes(store, settings));
    ASSERT_TRUE(csv.result.ok()) << csv.result.message.toStdString();
  }
  QString path(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }

  // Every signal of every channel holds the file's values within one step no coarser than the
  // file's precision, and its digital minimum where the channel has no sample.
  void expectValues(EdfRead &edf, int rows) {
    ASSERT_EQ(edf.signalCount(), 20);
    for (int c = 0; c < 2; ++c)
      for (int q = 0; q < 10; ++q) {
        const int s = c * 10 + q;
        SCOPED_TRACE(edf.labels()[static_cast<size_t>(s)]);
        const double step = edf.resolution(s);
        // The export may be finer than the printed text but not coarser; the tiny factor allows
        // for rounding in the division.
        EXPECT_LE(step, Quantities[q].precision * (1 + 1e-9));
        const std::vector<double> physical = edf.physical(s);
        const std::vector<int> digital = edf.digital(s);
        // Data records hold 20 rows, so the length is rounded up to whole records: 45 rows give
        // (45 + 19) / 20 = 3 records, or 60 samples.
        ASSERT_EQ(static_cast<int>(physical.size()), (rows + 19) / 20 * 20);
        for (int r = 0; r < static_cast<int>(physical.size()); ++r) {
          // The count is tested first, so no sample past the channel's end is looked at. Rows past
          // it, such as 30 to 59 of channel 2, count as missing just like the fillers.
          const bool present = r < csv.store.count(c) && (csv.store.samples(c)[r].status & StatusNoData) == 0;
          if (!present) {
            EXPECT_EQ(digital[static_cast<size_t>(r)], edf.signal(s).dig_min) << "row " << r;
            continue;
          }
          EXPECT_NEAR(physical[static_cast<size_t>(r)], Quantities[q].value(csv.store.samples(c)[r]),
                      step * 1.0001)
              << "row " << r;
          // The digital minimum marks a missing row, so a real sample, even the smallest of its
          // signal, has to lie above it.
          EXPECT_GT(digital[static_cast<size_t>(r)], edf.signal(s).dig_min) << "row " << r;
        }
      }
  }

  QTemporaryDir folder;
  Loaded csv;
};

}  // namespace

TEST_F(EdfWriter, ReadsBackAsTheMeasurementFileWithMarksGapsAndStart) {
  Recording store;
  AcquisitionSettings settings;
  makeRecord(store, settings);
  readThroughCsv(store, settings);
  // The label goes onto the store that is exported, so it is set after the read that fills that
  // store.
  csv.store.describeMark(OperatorEvents, 4, {QStringLiteral("cuff on"), 1.5, 0});

  const EdfWriteResult written = edf::writeEdfFile(path("out.edf"), csv.store, csv.settings);
  ASSERT_TRUE(written.ok()) << written.message.toStdString();
  // Counts the rows of the longer channel, without those that fill up the last data record.
  EXPECT_EQ(written.rows, 45);
  EdfRead edf(path("out.edf"));
  ASSERT_TRUE(edf.opened()) << edf.handle;
  EXPECT_EQ(edf.header->filetype, EDFLIB_FILETYPE_EDFPLUS);
  std::vector<std::string> labels, units;
  for (int c = 1; c <= 2; ++c)
    for (const Quantity &q : Quantities) labels.push_back("CH" + std::to_string(c) + " " + q.label);
  EXPECT_EQ(edf.labels(), labels);
  for (int s = 0; s < 10; ++s)
    units.push_back(QByteArray(edf.signal(s).physdimension).trimmed().toStdString());
  EXPECT_EQ(units,
            std::vector<std::string>({"%", "mM", "mM", "mM", "g", "g", "g", "deg/s", "deg/s", "deg/s"}));
  EXPECT_EQ(edf.header->datarecord_duration, EDFLIB_TIME_DIMENSION);
  EXPECT_EQ(edf.signal(0).smp_in_datarecord, 20);
  EXPECT_EQ(edf.header->datarecords_in_file, 3);
  expectValues(edf, 45);

  // The start as the record's clock gave it, with its milliseconds; the sensors in the recording field.
  EXPECT_EQ(
      std::tuple(edf.header->startdate_year, edf.header->startdate_month, edf.header->startdate_day,
                 edf.header->starttime_hour, edf.header->starttime_minute, edf.header->starttime_second),
      std::tuple(2026, 7, 1, 9, 30, 5));
  EXPECT_EQ(edf.header->starttime_subsecond, 0) << "the measurement file keeps whole seconds";
  EXPECT_STREQ(edf.header->equipment, "Rk730-230410-101,Rk730-230411-101");

  using A = std::tuple<long long, long long, std::string>;
  // The marks by their labels, with their durations; unnamed ones by their place.
  EXPECT_EQ(edf.annotations(), (std::vector<A>{{200, 1500, "cuff on"},
                                               {350, -1, "Mark 2"},
                                               {500, 150, "CH1 samples missing"},
                                               {1250, -1, "Mark 3"},
                                               {1500, 1500, "CH2 samples missing"},
                                               {2000, -1, "Mark 4"},
                                               {2250, 750, "CH1 samples missing"}}));
}

// A record's start has milliseconds, which the measurement file drops and EDF+ keeps.
TEST_F(EdfWriter, StartKeepsTheRecordsMilliseconds) {
  Recording store;
  AcquisitionSettings settings;
  makeOneChannel(store, settings);
  // The store is exported directly, because a trip through the measurement file would drop the
  // milliseconds under test.
  ASSERT_TRUE(edf::writeEdfFile(path("direct.edf"), store, settings).ok());
  EdfRead edf(path("direct.edf"));
  ASSERT_TRUE(edf.opened());
  EXPECT_EQ(edf.header->starttime_second, 0);
  // In units of 100 ns, so this is 250 ms.
  EXPECT_EQ(edf.header->starttime_subsecond, 2500000);
}

// A data record holds a whole number of rows at every rate, one row of five seconds at 0.2 Hz.
TEST_F(EdfWriter, DataRecordsLastWholeSecondsThatHoldWholeRows) {
  struct Case {
    int rateIndex;
    long long recordSeconds;
    int rowsPerRecord;
  };
  // At rate index 5 a row lasts five seconds; a one-second data record would hold a fifth of a
  // row, so the record is lengthened to five seconds with one row.
  for (const Case c : {Case{0, 1, 20}, Case{3, 1, 2}, Case{4, 1, 1}, Case{5, 5, 1}}) {
    SCOPED_TRACE(c.rateIndex);
    Recording store;
    AcquisitionSettings settings;
    makeOneChannel(store, settings);
    settings.rateIndex = c.rateIndex;
    readThroughCsv(store, settings);
    ASSERT_TRUE(edf::writeEdfFile(path("rate.edf"), csv.store, csv.settings).ok());
    // Goes out of scope at the end of each pass, which closes rate.edf before the next case writes
    // the same path.
    EdfRead edf(path("rate.edf"));
    ASSERT_TRUE(edf.opened());
    EXPECT_EQ(edf.header->datarecord_duration, c.recordSeconds * EDFLIB_TIME_DIMENSION);
    EXPECT_EQ(edf.signal(0).smp_in_datarecord, c.rowsPerRecord);
    const std::vector<double> sto2 = edf.physical(0);
    ASSERT_GE(sto2.size(), 2u);
    EXPECT_NEAR(sto2[0], 65.43, edf.resolution(0));
    EXPECT_NEAR(sto2[1], 100.0, edf.resolution(0));
  }
}

// OXHb over ten millimolar at 0.0001 mM needs more than 16 bits: EDF+ says so and writes nothing,
// BDF+ holds it.
TEST_F(EdfWriter, ValuesTooFarApartForSixteenBitsNeedBdf) {
  Recording store;
  AcquisitionSettings settings;
  // OXHb of channel 1 now runs from -0.2 to 9.8 mM, which is 100000 steps of 0.0001 where 16 bits
  // offer 65535. Channel 2 stops at row 29 and spans only about 4.3 mM, which would fit.
  makeRecord(store, settings, 10.0);
  readThroughCsv(store, settings);

  const EdfWriteResult edfPlus = edf::writeEdfFile(path("wide.edf"), csv.store, csv.settings);
  EXPECT_EQ(
      edfPlus.message,
      QStringLiteral("The values of CH1 OXHb are too far apart for EDF+: export the record as BDF+ (.bdf)."));
  EXPECT_FALSE(QFile::exists(path("wide.edf")));
  // The folder is new for each test, so any file in it, hidden ones included, would come from the
  // refused export.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 0) << "no temporary left";

  // The option selects BDF+, whose 24-bit samples have over 16 million steps; the same values then
  // have to meet the usual precision.
  const EdfWriteResult bdfPlus = edf::writeEdfFile(path("wide.bdf"), csv.store, csv.settings, {true});
  ASSERT_TRUE(bdfPlus.ok()) << bdfPlus.message.toStdString();
  EdfRead bdf(path("wide.bdf"));
  ASSERT_TRUE(bdf.opened());
  EXPECT_EQ(bdf.header->filetype, EDFLIB_FILETYPE_BDFPLUS);
  expectValues(bdf, 45);
}

// A measurement file of the layout without sensor columns has StO2 and TOHb only.
TEST_F(EdfWriter, OlderLayoutHasSaturationAndTotalOnly) {
  csv.read(QByteArray(
      "S/N,Rk730-0042,RATE,1000,TH, 3.0\r\nSTART 2026/01/15 14:00:00\r\nEND   2026/01/15 14:00:01\r\n"
      ",,CH1\r\nTIME,SEQ,BATT[V],EVENT,ERROR,TOHb[mM],Sto2[%]\r\n"
      "00:00:00,0,,,, 0.0500, 70.00\r\n00:00:01,1,,,, 0.0510, 69.50\r\n"));
  ASSERT_TRUE(csv.result.ok()) << csv.result.message.toStdString();
  ASSERT_TRUE(edf::writeEdfFile(path("old.edf"), csv.store, csv.settings).ok());
  EdfRead edf(path("old.edf"));
  ASSERT_TRUE(edf.opened());
  // Quantities without a column get no signal at all, so TOHb is signal 1 here and not 3 as in the
  // full layout.
  EXPECT_EQ(edf.labels(), std::vector<std::string>({"CH1 StO2", "CH1 TOHb"}));
  const std::vector<double> tohb = edf.physical(1);
  EXPECT_NEAR(tohb[1], 0.051, edf.resolution(1));
}
