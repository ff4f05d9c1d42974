#pragma once

#include <QBuffer>
#include <QByteArray>

#include "data/acquisition.h"
#include "data/date_time.h"
#include "data/recording.h"
#include "files/csv/csv_reader.h"
#include "files/csv/csv_writer.h"
#include "tests/support/recording_access.h"

// Small hand-made stores and the bytes the writer makes of them, shared by the file tests.
namespace csv_fixtures {

inline constexpr char ColumnNames[] =
    ",BATT[V],EVENT,ERROR,OXHb[mM],DXHb[mM],TOHb[mM],Sto2[%],AccX[G],AccY[G],AccZ[G],GyrX[deg/s],GyrY[deg/s],"
    "GyrZ[deg/s]";

// A sample with values at the edges of the field widths, and the block it is written as.
inline Sample sampleA() {
  Sample s;
  s.vbat = 3.7f;
  s.oxhb = 0.0123f;
  s.dxhb = -0.0456f;
  s.tohb = s.oxhb + s.dxhb;
  s.sto2 = 0.6543f;
  s.acc[0] = -0.981f, s.acc[1] = 0.0f, s.acc[2] = 1.0f;
  s.gyr[0] = -12.5f, s.gyr[1] = 0.04f, s.gyr[2] = 250.0f;
  return s;
}
inline constexpr char BlockA[] =
    "3.7,{},, 0.0123,-0.0456,-0.0333, 65.43, -0.981,  0.000,  1.000,  -12.5,    0.0,  250.0";

// A sample with the measurement-error bit (and an NG code that the file does not carry).
inline Sample sampleB() {
  Sample s;
  s.status = StatusError | StatusNG2;
  s.vbat = 4.2f;
  s.oxhb = 0.5f;
  s.dxhb = 0.25f;
  s.tohb = 0.75f;
  s.sto2 = 1.0f;
  s.acc[0] = 2.0f, s.acc[1] = -2.0f, s.acc[2] = 0.5f;
  s.gyr[0] = 1999.9f, s.gyr[1] = -2000.0f, s.gyr[2] = 0.0f;
  return s;
}
inline constexpr char BlockB[] =
    "4.2,{},E, 0.5000, 0.2500, 0.7500,100.00,  2.000, -2.000,  0.500, 1999.9,-2000.0,    0.0";

// The block text with its EVENT filled in.
inline QByteArray block(const char *text, const char *event = "") {
  return QByteArray(",") + QByteArray(text).replace("{}", event);
}
inline constexpr char EmptyBlock[] = ",,,,,,,,,,,,,";

// Stores s as record `index` of channel ch, growing the counts as an append would.
inline void put(Recording &store, int ch, int index, Sample s) {
  s.index = index;
  s.seq = static_cast<uint8_t>(index);
  RecordingAccess::put(store, ch, index, s);
}

inline Sample filler(const Recording &store) {
  return store.BlankData;
}

// One channel, three rows: sampleA with an operator event, sampleB with a sensor event, a filler
// with an operator event that must not be written.
inline void makeOneChannel(Recording &store, AcquisitionSettings &settings) {
  store.channelCount = 1;
  store.dataSerial[0] = QStringLiteral("Rk730-0042");
  store.dataId[0] = QStringLiteral("0042");
  store.startTime[0] = encodeDateTime(2026, 12, 15, 9, 30, 0, 250);
  store.lastTime[0] = encodeDateTime(2026, 12, 15, 9, 30, 2, 999);
  settings.rateIndex = 4;
  settings.accRange = 1;
  settings.gyroRange = 4;
  settings.fatThick[0] = 3.0;
  put(store, 0, 0, sampleA());
  put(store, 0, 1, sampleB());
  put(store, 0, 2, filler(store));
  RecordingAccess::eventList(store, OperatorEvents)[0] = 0;
  RecordingAccess::eventList(store, OperatorEvents)[1] = 2;
  RecordingAccess::eventList(store, 1)[0] = 1;
}

inline const QByteArray OneChannelFile = QByteArray(
                                             "S/N,Rk730-0042,RATE,1000,TH, 3.0,RANGE,4,2000\r\n"
                                             "START 2026/12/15 09:30:00\r\n"
                                             "END   2026/12/15 09:30:02\r\n"
                                             ",,CH1\r\n"
                                             "TIME,SEQ") +
                                         ColumnNames + "\r\n" + "00:00:00,0" + block(BlockA, "S1") + "\r\n" +
                                         "00:00:01,1" + block(BlockB, "S2") + "\r\n" + "00:00:02,2" +
                                         EmptyBlock + "\r\n";

// The header of a two-channel file at 50 ms, CH2 from another sensor and day.
inline const QByteArray TwoChannelHeader =
    QByteArray(
        "S/N,Rk730-0042,RATE,50,TH, 3.0,RANGE,2,125,,,,,,,S/N,Rk730-0043,TH,11.0\r\n"
        "START 2026/12/15 09:30:00,,,,,,,,,,,,,,,START 2026/01/02 03:04:05\r\n"
        "END   2026/12/15 09:30:02,,,,,,,,,,,,,,,END   2026/01/02 03:04:05\r\n"
        ",,CH1,,,,,,,,,,,,,CH2\r\n"
        "TIME,SEQ") +
    ColumnNames + ColumnNames + "\r\n";

inline QByteArray writeToBytes(const Recording &store, const AcquisitionSettings &settings) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const CsvWriteResult result = csv::writeMeasurementCsv(store, settings, buffer);
  return result.ok() ? bytes : QByteArray("write failed");
}

// A record read from bytes, with the reader's result.
struct Loaded {
  Recording store;
  AcquisitionSettings settings;
  ViewState view;
  CsvReadResult result;

  void read(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    result = csv::readMeasurementCsv(buffer, store, settings, view);
  }
  QByteArray written() const { return writeToBytes(store, settings); }
};

}  // namespace csv_fixtures
