// Every file the writer produces reads back: write-then-read tables of the values and names that
// once made unreadable files, and a seeded fuzz of damaged files read, written and read again.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "tests/files/csv/csv_fixtures.h"
#include "tests/files/csv/csv_round_trip.h"
#include "tests/support/recording_access.h"

using namespace csv_fixtures;

namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// The one-channel fixture, CH2 added, with `change` applied.
std::unique_ptr<CsvRoundTrip::Side> recordWith(
    const std::function<void(Recording &, AcquisitionSettings &)> &change) {
  // CH2 gets two records and the times of CH1, so every case has two channels to write. The change
  // runs last and can therefore overwrite anything set here, or reach record 1 of CH2.
  auto side = std::make_unique<CsvRoundTrip::Side>();
  makeOneChannel(side->store, side->settings);
  side->store.channelCount = 2;
  side->store.dataSerial[1] = QStringLiteral("Rk730-0043");
  side->store.startTime[1] = side->store.startTime[0];
  side->store.lastTime[1] = side->store.lastTime[0];
  put(side->store, 1, 0, sampleB());
  put(side->store, 1, 1, sampleA());
  change(side->store, side->settings);
  return side;
}

}  // namespace

// Each case is written from memory, read into a fresh pair and compared by row and sample counts
// and by the bytes of a second writing. Files are compared rather than samples because a NaN never
// equals itself and a value too wide for its field does not come back as it was.
TEST(CsvRoundTrip, WrittenFilesReadBack) {
  const struct {
    const char *what;
    std::function<void(Recording &, AcquisitionSettings &)> change;
  } cases[] = {
      {"NaN and infinite samples",
       [](Recording &s, AcquisitionSettings &) {
         RecordingAccess::record(s, 0, 0).oxhb = NaN, RecordingAccess::record(s, 0, 0).sto2 = -Inf,
                                       RecordingAccess::record(s, 0, 0).vbat = Inf;
         RecordingAccess::record(s, 1, 1).gyr[2] = -NaN, RecordingAccess::record(s, 1, 1).acc[0] = Inf;
       }},
      {"the largest floats in every field",
       [](Recording &s, AcquisitionSettings &) {
         // CH1 gets the largest positive float, about 3.4e38, and CH2 its negative, so both signs
         // go through every listed field.
         for (int c = 0; c < 2; ++c) {
           Sample &x = RecordingAccess::record(s, c, 0);
           for (float *v : {&x.vbat, &x.oxhb, &x.dxhb, &x.tohb, &x.sto2, &x.acc[0], &x.acc[1], &x.acc[2],
                            &x.gyr[0], &x.gyr[1], &x.gyr[2]})
             *v = (c == 0 ? 1 : -1) * std::numeric_limits<float>::max();
         }
       }},
      {"values just below the field limit",
       [](Recording &s, AcquisitionSettings &) { RecordingAccess::record(s, 0, 1).oxhb = 999999936.0f; }},
      {"NaN thickness", [](Recording &, AcquisitionSettings &a) { a.fatThick[0] = std::nan(""); }},
      {"infinite and huge thicknesses",
       [](Recording &, AcquisitionSettings &a) { a.fatThick[0] = -INFINITY, a.fatThick[1] = 1e300; }},
      {"names with separators and line breaks",
       [](Recording &s, AcquisitionSettings &) {
         // The literal is broken after \x01 because a hex escape takes in every hex digit that
         // follows: \x01f would be the single character 0x1f. The pieces are joined again after
         // the escapes are resolved.
         s.dataSerial[0] = QStringLiteral(
             "Rk730-a,b\rc\nd\te\x01"
             "f\x7f"
             "g");
         // A QString carries its length, so the null character sits inside the name and does not
         // end it.
         s.dataSerial[1] = QStringLiteral("Rk730-") + QChar(0) + QStringLiteral("\u00e9,");
       }},
      {"very long names",
       [](Recording &s, AcquisitionSettings &) { s.dataSerial[0] = "Rk730-" + QString(600, QChar('7')); }},
      {"a name without the device prefix",
       [](Recording &s, AcquisitionSettings &) { s.dataSerial[1].clear(); }},
      {"times outside the calendar",
       [](Recording &s, AcquisitionSettings &) {
         s.startTime[0] = std::nan(""), s.lastTime[0] = 1e12, s.startTime[1] = -1e9;
       }},
  };
  for (const auto &c : cases) {
    const auto original = recordWith(c.change);
    const QByteArray file = original->written();
    CsvRoundTrip back;
    // This read comes before check(), which returns null for a file that could not be read.
    // Without it an unreadable file would pass, and the reader's message would be lost.
    back.first->read(file);
    ASSERT_TRUE(back.first->result.ok()) << c.what << ": " << back.first->result.message.toStdString();
    EXPECT_EQ(back.first->store.length(), original->store.length()) << c.what;
    EXPECT_EQ(back.first->store.count(1), original->store.count(1)) << c.what;
    EXPECT_EQ(back.first->written(), file) << c.what << ": the file read writes the same file";
    // check() reads the file into first again, over the record that the direct read left there.
    EXPECT_EQ(back.check(file), nullptr) << c.what;
    // Splitting at the line feed leaves the CR on the line, so 512 is the 511 bytes of text the
    // line reader holds plus that CR.
    for (const QByteArray &line : file.split('\n'))
      EXPECT_LE(line.size(), 512) << c.what << ": a line the reader holds whole, with its CR";
  }
}

TEST(CsvRoundTrip, WhatTheFileCarries) {
  const auto original = recordWith([](Recording &s, AcquisitionSettings &a) {
    RecordingAccess::record(s, 0, 0).oxhb = NaN, RecordingAccess::record(s, 0, 0).dxhb = -Inf,
                                  RecordingAccess::record(s, 0, 0).acc[1] = 2e9f;
    a.fatThick[0] = std::nan(""), a.fatThick[1] = 1e300;
    s.dataSerial[0] = QStringLiteral("Rk730-a,b\r\nc\x01");
  });
  const QByteArray file = original->written();
  // The NaN thickness is written as 0.0 and 1e300 as 9999.9. The empty fields after RANGE fill the
  // first line to 15 fields, TIME, SEQ and the 13 columns of CH1, so the S/N of CH2 stands above
  // the first column of its own block.
  EXPECT_TRUE(
      file.startsWith("S/N,Rk730-a?b??c?,RATE,1000,TH, 0.0,RANGE,4,2000,,,,,,,S/N,Rk730-0043,TH,9999.9\r\n"))
      << file.left(120).toStdString();
  CsvRoundTrip::Side back;
  back.read(file);
  ASSERT_TRUE(back.result.ok());
  // 2e9 was stored in acc[1] and comes back as infinity, while NaN and negative infinity keep
  // their kind. The StO2 after them is a fraction in memory and a percentage in the file, 0.6543
  // against 65.43, hence the comparison with a float tolerance.
  const Sample &s = back.store.samples(0)[0];
  EXPECT_TRUE(std::isnan(s.oxhb));
  EXPECT_EQ(s.dxhb, -Inf);
  EXPECT_EQ(s.acc[1], Inf) << "beyond what the field carries";
  EXPECT_FLOAT_EQ(s.sto2, 0.6543f) << "the values after a non-finite one are read";
  EXPECT_EQ(back.store.dataId[0], QStringLiteral("a?b??c?"));
}

// Files that were read but, written again, no longer read: each read, written and read again.
TEST(CsvRoundTrip, FilesReadWriteAndReadAgain) {
  // Cases that need another first line take this header from START on, which keeps its times and
  // column names. Most cases end with the ordinary row `good`, so what follows the odd values is
  // compared too.
  const QByteArray header =
      "S/N,Rk730-0042,RATE,1000,TH, 3.0,RANGE,4,2000\r\nSTART 2026/12/15 09:30:00\r\n"
      "END   2026/12/15 09:30:02\r\n,,CH1\r\nTIME,SEQ" +
      QByteArray(ColumnNames) + "\r\n";
  const QByteArray good = "00:00:00,0" + block(BlockA) + "\r\n";
  const struct {
    const char *what;
    QByteArray file;
  } cases[] = {
      {"a StO2 that fits a double but not a float",
       header + "00:00:00,0,3.7,,,0,0,0,1e300,0,0,0,0,0,0\r\n" + good},
      {"values as the writer writes non-finite ones",
       header + "00:00:00,0,    inf,,,    nan,   -nan,   -inf,   inf,0,0,0,0,0,0\r\n" + good},
      {"a huge thickness",
       "S/N,Rk730-1,RATE,50,TH,1e300\r\nSTART 2026/12/15 09:30:00\r\nEND   2026/12/15 "
       "09:30:02\r\n,,CH1\r\nTIME,SEQ,A,B,C,TOHb,StO2\r\n0,0,,,,0.05,1e300\r\n"},
      {"a serial of 460 characters", "S/N,Rk730-" + QByteArray(460, 'x') + ",RATE,50,TH,3,RANGE,4,2000\r\n" +
                                         header.mid(header.indexOf("START")) + good},
      {"a serial in bytes that are not UTF-8",
       "S/N,Rk730-\xff\xfe\xc3,RATE,50,TH,3,RANGE,2,125\r\n" + header.mid(header.indexOf("START")) + good},
      {"a row of extreme values",
       header + "00:00:00,0,-3e38,S1,E,3e38,-3e38,3e38,1e39,3e38,3e38,3e38,3e38,3e38,3e38\r\n"},
  };
  for (const auto &c : cases) {
    CsvRoundTrip roundTrip;
    EXPECT_EQ(roundTrip.check(c.file), nullptr) << c.what;
    // check() also returns null when nothing was read, so this line proves that the file really
    // went through the second read.
    EXPECT_TRUE(roundTrip.first->result.replaced)
        << c.what << ": " << roundTrip.first->result.message.toStdString();
  }
}

namespace {

// Damage to a good file: a byte changed, a token from the writer's and an attacker's vocabulary
// put in or in place of a field, a piece cut out or repeated.
QByteArray damaged(QByteArray file, std::mt19937 &random) {
  static const char *const tokens[] = {
      "nan", "-inf", "inf",  "1e300", "3.4e38",      "1e39", ",",  "\r", "\n",     "\r\n",   "S1",   "S2",
      "E",   "\xff", "\xc3", " ",     "99999999999", "-0",   "+1", ".",  "1e-300", "Rk730-", "\x01", "\x7f"};
  // Gives 0 to n - 1 and needs n above zero. The loop below stops on an empty file for that
  // reason, as the remainder by a size of zero is undefined.
  auto pick = [&](qsizetype n) { return static_cast<qsizetype>(random() % static_cast<unsigned>(n)); };
  // One to four pieces of damage, each applied to the result of the one before.
  for (int damage = 1 + static_cast<int>(pick(4)); damage > 0 && !file.isEmpty(); --damage) {
    const qsizetype at = pick(file.size());
    switch (pick(5)) {
      case 0:
        file[at] = static_cast<char>(random());
        break;
      case 1:
        file.insert(at, tokens[pick(std::size(tokens))]);
        break;
      case 2: {
        // The position may be in the middle of a field, and only a comma ends the replaced part.
        // In the last field of a row the replacement therefore swallows the line end and the start
        // of the next row; with no comma left it runs to the end of the file.
        const qsizetype end = file.indexOf(',', at);
        file.replace(at, (end < 0 ? file.size() : end) - at, tokens[pick(std::size(tokens))]);
        break;
      }
      case 3:
        // Takes out 0 to 39 bytes, fewer when the file ends sooner.
        file.remove(at, pick(40));
        break;
      default:
        // mid() returns a copy of up to 199 bytes, so the file can be inserted into itself; the
        // piece then stands twice in a row.
        file.insert(at, file.mid(at, pick(200)));
        break;
    }
  }
  return file;
}

}  // namespace

TEST(CsvRoundTrip, DamagedFilesReadWriteAndReadAgainTheSame) {
  // The seeds differ in layout: one channel, two channels with events and an empty block, and a
  // file without RANGE whose columns end at StO2.
  QList<QByteArray> seeds = {OneChannelFile, TwoChannelHeader + "00:00:00,0" + block(BlockA, "S1") +
                                                 block(BlockB) + "\r\n00:00:00,1" + EmptyBlock +
                                                 block(BlockA, "S2") + "\r\n"};
  seeds
      << "S/N,Rk730-7,RATE,300,TH,1.5\r\nSTART 2026/12/15 09:30:00\r\nEND   2026/12/15 09:30:02\r\n,,CH1\r\n"
         "TIME,SEQ,A,B,C,TOHb,StO2\r\n0,0,,,,0.0500,65.4\r\n0,1,,,,0.0600,66.5\r\n";
  // One pair serves all rounds, so each read also has to replace whatever the previous file left
  // in the record.
  CsvRoundTrip roundTrip;
  // The seed is fixed and pick() uses a remainder instead of a library distribution, whose results
  // differ between standard libraries. A failing round number therefore leads to the same file
  // again.
  std::mt19937 random(20261215);
  int read = 0;
  for (int round = 0; round < 6000; ++round) {
    const QByteArray file = damaged(seeds[round % seeds.size()], random);
    const char *broken = roundTrip.check(file);
    ASSERT_EQ(broken, nullptr) << "round " << round << ": " << broken << "\n" << file.toStdString();
    if (roundTrip.first->result.replaced) ++read;
  }
  // Unreadable files pass check() as well, so without this floor the test could succeed with
  // nothing compared. At least a quarter of the 6000 rounds must have been read.
  EXPECT_GT(read, 1500) << "the damage still leaves files that read";
}
