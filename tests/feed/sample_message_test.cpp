/*
 * Holds SampleMessage::write to its exact bytes: the whole text is compared, so field order,
 * decimals and punctuation all count. One table of cases feeds both tests, the second under a
 * locale with a decimal comma. Each test reuses one message object for the whole table, so a long
 * text must leave nothing behind in a shorter one after it.
 */
#include "feed/sample_message.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "data/recording.h"
#include "support/european_locale.h"

namespace {

Sample measured() {
  Sample s;
  s.index = 12;
  s.sto2 = 0.65432f;
  s.oxhb = 0.01234f;
  s.dxhb = -0.00456f;
  s.tohb = 0.00778f;
  s.acc[0] = 0.0125f, s.acc[1] = -0.981f, s.acc[2] = 1.5f;
  s.gyr[0] = 0.25f, s.gyr[1] = -2.0f, s.gyr[2] = 300.04f;
  return s;
}

const char *const MeasuredValues =
    R"("StO2":65.43,"OXHb":0.0123,"DXHb":-0.0046,"TOHb":0.0078,"acc":[0.013,-0.981,1.500],"gyro":[0.2,-2.0,300.0])";

// ch counts from 0 while the message counts channels from 1. The time is index * intervalMs in
// seconds: 12 * 50 ms is "0.600".
struct Case {
  const char *name;
  int ch;
  RecordKind kind;
  Sample record;
  int intervalMs;
  std::string expected;
};

std::string head(int channel, int index, const char *time) {
  return R"({"type":"sample","channel":)" + std::to_string(channel) + R"(,"index":)" + std::to_string(index) +
         R"(,"time":)" + time + ",";
}

std::vector<Case> cases() {
  Sample error = measured();
  error.status = StatusError;
  Sample blank = Recording::BlankData;
  blank.index = 7;
  Sample huge = measured();
  huge.oxhb = std::numeric_limits<float>::infinity();
  huge.dxhb = std::numeric_limits<float>::quiet_NaN();
  // This and the -1e9 below are finite, yet null is expected for them too: size alone can rule a
  // number out.
  huge.tohb = 2e9f;
  huge.acc[1] = -1e9f;
  Sample late = measured();
  late.index = 575999;
  return {
      {"a sample", 0, RecordKind::Sample, measured(), 50, head(1, 12, "0.600") + MeasuredValues + "}"},
      {"a repeat for a lost packet", 1, RecordKind::Repeat, measured(), 100,
       head(2, 12, "1.200") + MeasuredValues + R"(,"lost":true})"},
      {"values the sensor marks invalid", 0, RecordKind::Sample, error, 50,
       head(1, 12, "0.600") + MeasuredValues + R"(,"error":true})"},
      {"a blank filler has no values", 0, RecordKind::Blank, blank, 50,
       head(1, 7, "0.350") +
           R"("StO2":null,"OXHb":null,"DXHb":null,"TOHb":null,"acc":[null,null,null],"gyro":[null,null,null],"lost":true})"},
      {"JSON has no infinities", 0, RecordKind::Sample, huge, 50,
       head(1, 12, "0.600") +
           R"("StO2":65.43,"OXHb":null,"DXHb":null,"TOHb":null,"acc":[0.013,null,1.500],"gyro":[0.2,-2.0,300.0]})"},
      {"the last row at the slowest rate", 0, RecordKind::Sample, late, 5000,
       head(1, 575999, "2879995.000") + MeasuredValues + "}"},
  };
}

}  // namespace

TEST(SampleMessage, WritesEachRecordAsTheContractSays) {
  SampleMessage message;
  for (const Case &c : cases()) {
    const QByteArrayView bytes = message.write(c.ch, c.kind, c.record, c.intervalMs);
    EXPECT_EQ(std::string(bytes.data(), bytes.size()), c.expected) << c.name;
  }
}

// printf would write "0,600" here; the feed's numbers do not follow the locale.
TEST(SampleMessage, NumbersKeepTheirPointUnderAGermanLocale) {
  const EuropeanLocale german;
  ASSERT_TRUE(german.active());
  char printed[16];
  std::snprintf(printed, sizeof printed, "%.1f", 0.5);
  // Without this check the cases below would also pass where the comma never came into force, and
  // prove nothing.
  ASSERT_STREQ(printed, "0,5") << "the locale is not in force";
  SampleMessage message;
  for (const Case &c : cases()) {
    const QByteArrayView bytes = message.write(c.ch, c.kind, c.record, c.intervalMs);
    EXPECT_EQ(std::string(bytes.data(), bytes.size()), c.expected) << c.name;
  }
}
