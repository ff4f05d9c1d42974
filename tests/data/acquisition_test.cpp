/*
 * Checks the sensor's scale factors, its range and rate tables and the Bluetooth identifiers
 * against values worked out independently.
 */
#include <gtest/gtest.h>

#include "data/acquisition.h"

// A raw value of 32768 stands for the full range. Range index 3 is 2 << 3 = 16, so half of that,
// 16384, gives 8.
TEST(Acquisition, ScaleFactorsFollowTheRangeIndex) {
  EXPECT_DOUBLE_EQ(16384 * accScale(0), 1.0);
  EXPECT_DOUBLE_EQ(16384 * accScale(3), 8.0);
  EXPECT_DOUBLE_EQ(-32768 * gyroScale(4), -2000.0);
  for (int i = 0; i < AccRangeCount; ++i) EXPECT_EQ(AccRangeTable[i], 2 << i);
  for (int i = 0; i < GyroRangeCount; ++i) EXPECT_EQ(GyroRangeTable[i], 125 << i);
}

TEST(Acquisition, RateTablesAgree) {
  for (int i = 0; i < RateCount; ++i) {
    EXPECT_DOUBLE_EQ(RateFrequency[i] * RateInterval[i], 1000.0);
    EXPECT_GE(RedrawStep[i], 1);
  }
  EXPECT_EQ(RedrawStep[5], 1);
}

TEST(Acquisition, UuidsAreTheNordicUartService) {
  EXPECT_EQ(ServiceUUID, QUuid("6e400001-b5a3-f393-e0a9-e50e24dcca9e"));
  EXPECT_EQ(NotifyUUID, QUuid("6e400003-b5a3-f393-e0a9-e50e24dcca9e"));
  EXPECT_EQ(WriteUUID, QUuid("6e400002-b5a3-f393-e0a9-e50e24dcca9e"));
}
