#pragma once

#include <cstdint>

#include "data/date_time.h"

// One sample of one channel.
struct Sample {
  DateTime time = 0;
  uint8_t seq = 0;
  int32_t index = 0;
  float vbat = 0;
  float acc[3] = {0, 0, 0};  // G
  float gyr[3] = {0, 0, 0};  // deg/s
  uint16_t status = 0;
  float oxhb = 0;  // mM
  float dxhb = 0;  // mM
  float tohb = 0;  // mM, always oxhb + dxhb
  float sto2 = 0;  // fraction 0..1
  // Raw detector levels of a sensor check; only meaningful when the store holds a check.
  uint16_t chk1 = 0;
  uint16_t chk2 = 0;
};

// Bits of Sample::status that the program interprets.
inline constexpr uint16_t StatusNG1 = 0x0001;
inline constexpr uint16_t StatusNG2 = 0x0002;
inline constexpr uint16_t StatusNG3 = 0x0004;
inline constexpr uint16_t StatusNG4 = 0x0008;
inline constexpr uint16_t StatusError = 0x0040;   // haemoglobin values of this sample are not valid
inline constexpr uint16_t StatusNoData = 0x0080;  // filler for a lost sample
inline constexpr uint16_t StatusEvent = 0x8000;   // event marked on the sensor

inline constexpr int MaxSamples = 576000;  // records of a channel that are ever used
inline constexpr int SampleSlots = MaxSamples + 1;
