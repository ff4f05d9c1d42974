#pragma once

#include <QByteArrayView>
#include <array>

#include "data/record_sink.h"
#include "data/sample.h"

// The live feed's message for one stored record, written into a buffer of its own that is reused
// for every record, so that formatting allocates nothing:
//   {"type":"sample","channel":1,"index":12,"time":0.600,"StO2":65.43,"OXHb":0.0123,"DXHb":0.0045,
//    "TOHb":0.0168,"acc":[0.012,-0.981,0.100],"gyro":[0.1,-2.0,0.3]}
// with the measurement file's precision, "." as the decimal point whatever the locale. A filler
// of a lost packet adds "lost":true (a blank filler carries null values, a repeated one the values
// it repeats), a sample whose haemoglobin values the sensor marks as not valid adds "error":true,
// and a value that is not finite or not below 1e9 is null.
class SampleMessage {
 public:
  static constexpr int Capacity = 512;

  // `ch` counts from 0; `intervalMs` is the record's sampling interval.
  QByteArrayView write(int ch, RecordKind kind, const Sample &record, int intervalMs);

 private:
  std::array<char, Capacity> buffer{};
};
