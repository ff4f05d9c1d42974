/*
 * Checks how a sensor's advertisement is decoded and how the fixed-size table of sensors is kept.
 * Reports carry a name, a paired flag and a scan response; the table derives a key from the name,
 * finds or inserts the entry in key order, and fills it from the status section. A scan round is
 * played as clearSeen, some reports, then prune, which drops entries that are neither seen nor
 * hidden. Since hide and the index operator work on positions, and insertions and prunes shift
 * entries, the tests take positions from the sorted order of the moment.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ble/device_table.h"
#include "ble/status_block.h"
#include "support/status_advertisement.h"

namespace {

// The local name of the sensor whose nine serial digits are `key`: "Rk730-000123-456".
QString sensorName(int key, QChar separator = u'-') {
  // The key is split into six and three zero-padded digits: 100 gives 000000 and 100, hence
  // "Rk730-000000-100".
  return QStringLiteral("Rk730-%1%2%3")
      .arg(key / 1000, 6, 10, QChar(u'0'))
      .arg(separator)
      .arg(key % 1000, 3, 10, QChar(u'0'));
}

void expectInvariants(const DeviceTable &table) {
  // Occupied entries form an unbroken run from the front; the first free one ends it. The bound is
  // tested before the entry, so a full table is not read past its end.
  int occupied = 0;
  while (occupied < DeviceTableSize && table[occupied].occupied()) ++occupied;
  for (int i = occupied; i < DeviceTableSize; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(table[i].occupied());
    // A sensor without a usable number has this key too, so occupancy has to be asked through
    // occupied() and not judged by the key.
    EXPECT_EQ(table[i].key, FreeKey);
    EXPECT_FALSE(table[i].seen || table[i].hasStatusBlock || table[i].hidden);
  }
  // Strictly rising keys also rule out two entries with one key.
  for (int i = 1; i < occupied; ++i) EXPECT_LT(table[i - 1].key, table[i].key) << "entry " << i;
}

QList<int32_t> keys(const DeviceTable &table) {
  QList<int32_t> result;
  for (int i = 0; i < DeviceTableSize && table[i].occupied(); ++i) result << table[i].key;
  return result;
}

// Sensors are reported in the order given, not sorted. They all end up seen and idle, so a test
// about pruning must call clearSeen first.
DeviceTable tableWithKeys(std::initializer_list<int> keyList) {
  DeviceTable table;
  for (int key : keyList) table.report(sensorName(key), true, withStatus(0x0300));
  return table;
}

}  // namespace

TEST(StatusBlock, DecodesTheSensorsStatus) {
  struct Case {
    const char *what;
    QByteArray section;
    bool measuring;
    int rate;
    float vbat;
    int sto2, tohb, count;
  };
  // Bit 15 is the measuring flag, bits 14 to 12 the rate and bits 9 to 0 the battery reading,
  // scaled by 3.6 / 1024. For 0xA2CC that is measuring, rate 2 and 716, and 716 * 3.6 / 1024 is
  // about 2.51719. The value 0x8A must come out as 138, so the byte is unsigned, whereas the count
  // is signed and 0xFFFFFFFF becomes -1. Bytes after the tenth are ignored.
  const Case cases[] = {
      {"measuring, rate 2, reading 716", statusSection(0xA2CC, 65, 7, 1234), true, 2, 2.5171876f, 65, 7,
       1234},
      {"bits 11-10 ignored", statusSection(0x0C00), false, 0, 0.0f, 0, 0, 0},
      {"full reading, rate 7", statusSection(0x73FF, 0x8A, 255, 0x01020304), false, 7, 3.596484375f, 0x8A,
       255, 0x01020304},
      {"count with the top bit set", statusSection(0, 0, 0, 0xFFFFFFFF), false, 0, 0.0f, 0, 0, -1},
      {"longer section", statusSection(0x8000) + QByteArray("\x01\x02", 2), true, 0, 0.0f, 0, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    StatusBlock block;
    ASSERT_TRUE(decodeStatusBlock(c.section, block));
    EXPECT_EQ(block.measuring, c.measuring);
    EXPECT_EQ(block.rate, c.rate);
    EXPECT_FLOAT_EQ(block.vbat, c.vbat);
    EXPECT_EQ(block.sto2, c.sto2);
    EXPECT_EQ(block.tohb, c.tohb);
    EXPECT_EQ(block.count, c.count);
  }
}

TEST(StatusBlock, RefusesASectionShorterThanTenBytes) {
  StatusBlock block;
  // Nine bytes are one too few, even though the leading status word is complete.
  for (int size : {0, 1, 2, 9})
    EXPECT_FALSE(decodeStatusBlock(statusSection(0xA2CC).left(size), block)) << size;
}

TEST(DeviceTable, StartsWithTenFreeEntries) {
  DeviceTable table;
  EXPECT_EQ(table.occupiedCount(), 0);
  expectInvariants(table);
}

// The prefix is compared with case and includes the dash, so "Rk730" alone is refused.
TEST(DeviceTable, TakesOnlyPairedSensorsWithTheExactPrefix) {
  struct Case {
    QString name;
    bool paired;
    bool taken;
  };
  const Case cases[] = {
      {"Rk730-123456-789", true, true},
      {"rk730-123456-789", true, false},
      {"RK730-123456-789", true, false},
      {"Rk731-123456-789", true, false},
      {"Rk730", true, false},
      {"", true, false},
      {"Rk730-123456-789", false, false},
      {"Sensor 123456-789", true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name.toStdString() + (c.paired ? " paired" : " unpaired"));
    DeviceTable table;
    EXPECT_EQ(table.report(c.name, c.paired, withStatus(0xA2CC)), c.taken);
    EXPECT_EQ(table.occupiedCount(), c.taken ? 1 : 0);
  }
}

TEST(DeviceTable, NewSensorFillsItsEntryFromTheStatusBlock) {
  DeviceTable table;
  ASSERT_TRUE(table.report("Rk730-123456-789", true, withStatus(0xA2CC, 65, 7, 42)));
  const SensorEntry &entry = table[0];
  EXPECT_EQ(entry.id, "Rk730-123456-789");
  EXPECT_EQ(entry.key, 123456789);
  EXPECT_TRUE(entry.seen && entry.hasStatusBlock);
  EXPECT_FALSE(entry.hidden);
  EXPECT_TRUE(entry.measuring);
  EXPECT_EQ(entry.rate, 2);
  EXPECT_FLOAT_EQ(entry.vbat, 2.5171876f);
  EXPECT_EQ(entry.sto2, 65);
  EXPECT_EQ(entry.tohb, 7);
  EXPECT_EQ(entry.count, 42);
}

TEST(DeviceTable, KeyComesFromTheNineSerialDigits) {
  struct Case {
    QString name;
    int32_t key;
  };
  // Up to six digits are read, the seventh character is skipped as the separator, and up to three
  // more digits follow. So "1234567" gives 123456 and "123456-7890" gives 123456789. A letter,
  // blank or sign in a digit place yields FreeKey; a general number parser might accept the blank
  // or the sign.
  const Case cases[] = {
      {"Rk730-123456-789", 123456789},  {"Rk730-123456_789", 123456789},
      {"Rk730-000000-100", 100},        {"Rk730-1234", 1234},
      {"Rk730-1234567", 123456},        {"Rk730-123456-78", 12345678},
      {"Rk730-123456-7890", 123456789}, {"Rk730-12A456-789", FreeKey},
      {"Rk730-123456-78x", FreeKey},    {"Rk730-", FreeKey},
      {"Rk730- 23456-789", FreeKey},    {"Rk730-+23456-789", FreeKey},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    DeviceTable table;
    // A name without a usable number is still accepted and stored; just its key is FreeKey.
    ASSERT_TRUE(table.report(c.name, true, withStatus(0)));
    EXPECT_EQ(table[0].key, c.key);
    EXPECT_EQ(table[0].id, c.name);
  }
}

TEST(DeviceTable, InsertsInKeyOrder) {
  DeviceTable table = tableWithKeys({500, 100, 300});
  EXPECT_EQ(keys(table), (QList<int32_t>{100, 300, 500}));
  expectInvariants(table);
}

TEST(DeviceTable, FullTableMakesRoomForASmallerKeyAndIgnoresALargerOne) {
  DeviceTable table = tableWithKeys({100, 200, 300, 400, 500, 600, 700, 800, 900, 1000});
  // Marks key 100, so that the shift below can show whether the flag travels with its sensor.
  table.hide(0);

  EXPECT_FALSE(table.report(sensorName(2000), true, withStatus(0)));
  EXPECT_EQ(keys(table), (QList<int32_t>{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));

  // Key 50 goes in front, the others move up by one and the largest key, 1000, drops out.
  EXPECT_TRUE(table.report(sensorName(50), true, withStatus(0)));
  EXPECT_EQ(keys(table), (QList<int32_t>{50, 100, 200, 300, 400, 500, 600, 700, 800, 900}));
  EXPECT_FALSE(table[0].hidden) << "the new sensor starts visible";
  EXPECT_TRUE(table[1].hidden) << "the hidden sensor moved up with its flag";
  expectInvariants(table);
}

TEST(DeviceTable, KnownSensorIsRefreshedAndStaysHidden) {
  DeviceTable table = tableWithKeys({100, 200});
  table.hide(1);
  // Without this the entry would still be marked seen from its creation, and the check on seen
  // would prove nothing.
  table.clearSeen();
  ASSERT_TRUE(table.report(sensorName(200), true, withStatus(0x8200, 70, 12, 9)));
  EXPECT_EQ(keys(table), (QList<int32_t>{100, 200}));
  EXPECT_TRUE(table[1].seen);
  EXPECT_TRUE(table[1].hidden);
  EXPECT_TRUE(table[1].measuring);
  EXPECT_EQ(table[1].sto2, 70);
  EXPECT_EQ(table[1].count, 9);
  EXPECT_FALSE(table[0].seen);
}

TEST(DeviceTable, ReportWithoutAUsableSectionOnlyMarksAKnownSensorSeen) {
  // The status word in these nine bytes has the measuring bit set and sto2 is 99, so using the
  // short section by mistake would show in the checks below.
  QByteArray shortSection = statusSection(0x8FFF, 99, 99, 99).left(9);
  const ScanResponse responses[] = {withoutSection(), withSection(shortSection), withSection(QByteArray())};
  for (const ScanResponse &response : responses) {
    DeviceTable table = tableWithKeys({100});
    table.clearSeen();
    EXPECT_TRUE(table.report(sensorName(100), true, response));
    EXPECT_TRUE(table[0].seen);
    EXPECT_FALSE(table[0].measuring) << "values unchanged";
    EXPECT_EQ(table[0].sto2, 0);

    // The result is true although nothing is stored, so it must not be read as "now in the table".
    // Keys 50 and 200 try a place before and after the known entry.
    EXPECT_TRUE(table.report(sensorName(50), true, response));
    EXPECT_TRUE(table.report(sensorName(200), true, response));
    EXPECT_EQ(keys(table), QList<int32_t>{100}) << "an unknown sensor never enters";
    expectInvariants(table);
  }
}

// Both names lack a number and get FreeKey, so the second overwrites the first. FreeKey sorts
// after the real keys, which is why 200 is inserted before that entry.
TEST(DeviceTable, SensorsWithoutANumberShareTheLastEntry) {
  DeviceTable table = tableWithKeys({100});
  table.report("Rk730-ABCDEF-GHI", true, withStatus(0, 1));
  table.report("Rk730-XYZ", true, withStatus(0, 2));
  table.report(sensorName(200), true, withStatus(0));
  EXPECT_EQ(keys(table), (QList<int32_t>{100, 200, FreeKey}));
  EXPECT_EQ(table[2].id, "Rk730-XYZ");
  EXPECT_EQ(table[2].sto2, 2);
  expectInvariants(table);
}

// The separator is not part of the key, so both names give 123456789 and the later report replaces
// name and values.
TEST(DeviceTable, TwoNamesWithTheSameKeyShareOneEntry) {
  DeviceTable table;
  table.report("Rk730-123456-789", true, withStatus(0, 1));
  table.report("Rk730-123456_789", true, withStatus(0, 2));
  EXPECT_EQ(table.occupiedCount(), 1);
  EXPECT_EQ(table[0].id, "Rk730-123456_789");
  EXPECT_EQ(table[0].sto2, 2);
}

// Of the four, 200 is reported again and 300 is hidden, so 100 and 400 go and 300 moves from
// position 2 to 1. A report without a status section is enough to keep a sensor.
TEST(DeviceTable, PruneRemovesUnseenSensorsUnlessHidden) {
  DeviceTable table = tableWithKeys({100, 200, 300, 400});
  table.hide(2);
  table.clearSeen();
  table.report(sensorName(200), true, withoutSection());
  table.prune();
  EXPECT_EQ(keys(table), (QList<int32_t>{200, 300}));
  EXPECT_TRUE(table[1].hidden);
  expectInvariants(table);

  table.unhideAll();
  table.clearSeen();
  table.report(sensorName(200), true, withStatus(0));
  table.prune();
  EXPECT_EQ(keys(table), QList<int32_t>{200}) << "unhidden and unseen: removed";
}

TEST(DeviceTable, PruneMovesTheSeenSecondSensorToTheFirstEntry) {
  DeviceTable table = tableWithKeys({100, 200});
  table.clearSeen();
  table.report(sensorName(200), true, withStatus(0));
  table.prune();
  EXPECT_EQ(table[0].key, 200);
  EXPECT_FALSE(table[1].occupied());
  expectInvariants(table);
}

// Position 1 is free, and -1 and DeviceTableSize lie outside the table. A hidden flag set on a
// free entry would break the invariant.
TEST(DeviceTable, HideLeavesFreeEntriesAlone) {
  DeviceTable table = tableWithKeys({100});
  table.hide(1);
  table.hide(-1);
  table.hide(DeviceTableSize);
  expectInvariants(table);
}

TEST(DeviceTable, supportsAutoOff) {
  DeviceTable table = tableWithKeys({123456789});
  table.report(sensorName(5), true, withStatus(0));
  struct Case {
    QString id;
    bool answer;
  };
  // The ids come without the "Rk730-" prefix and are matched by key, so either separator works and
  // "000000-005" finds key 5. An id without a number must be refused even though free entries
  // carry FreeKey.
  const Case cases[] = {
      {"123456-789", true}, {"123456_789", true},  {"12345A-789", false}, {"123456-78", false},
      {"000000-005", true}, {"000000-004", false}, {"999999-999", false}, {"", false},
  };
  for (const Case &c : cases) EXPECT_EQ(table.supportsAutoOff(c.id), c.answer) << c.id.toStdString();

  table.clearSeen();
  table.prune();
  EXPECT_FALSE(table.supportsAutoOff("123456-789")) << "no longer in the table";
}

TEST(DeviceTable, ConnectionItemsAreTheIdleVisibleSensorsSeen) {
  DeviceTable table;
  table.report(sensorName(300), true, withStatus(0));
  table.report(sensorName(100), true, withStatus(0x8000));  // measuring
  table.report(sensorName(200), true, withStatus(0));
  table.report(sensorName(400), true, withStatus(0));
  table.report("Rk730-ABCDEF-GHI", true, withStatus(0));
  // Positions follow the keys 100, 200, 300, 400, FreeKey, so 3 is key 400 whatever the order of
  // the reports.
  table.hide(3);  // key 400
  EXPECT_EQ(table.connectionItems(), (QStringList{"   000000-200", "   000000-300", "   ABCDEF-GHI"}));

  table.clearSeen();
  // This report has no status section, so the sensor keeps its earlier idle state and remains on
  // offer.
  table.report(sensorName(300), true, withoutSection());
  EXPECT_EQ(table.connectionItems(), QStringList{"   000000-300"});
}
