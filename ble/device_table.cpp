/*
 * Keeps paired sensors whose names start with DevicePrefix in a fixed array ordered by serial
 * number, free slots last. An advertisement enters through report, which turns the name into a
 * key, finds its slot and copies in the decoded status block. Calling clearSeen and later prune
 * drops the sensors not reported in between, unless they are hidden. Searches stop early because
 * of the ordering, so insertion and removal shift entries and leave no gaps.
 */
#include "ble/device_table.h"

#include <algorithm>

#include "ble/ble_platform.h"
#include "ble/status_block.h"
#include "data/acquisition.h"

// Skips the seventh character and joins the digits around it: "000001-001" gives 1001. Nine digits
// at most always fit in int32_t.
int32_t serialKey(QStringView serial) {
  const QStringView digits[] = {serial.left(6), serial.size() > 7 ? serial.mid(7, 3) : QStringView()};
  if (digits[0].isEmpty()) return FreeKey;
  int32_t key = 0;
  for (QStringView part : digits) {
    for (QChar c : part) {
      if (c < u'0' || c > u'9') return FreeKey;
      key = key * 10 + (c.unicode() - u'0');
    }
  }
  return key;
}

int DeviceTable::occupiedCount() const {
  return static_cast<int>(
      std::count_if(entries.begin(), entries.end(), [](const SensorEntry &e) { return e.occupied(); }));
}

bool DeviceTable::report(const QString &name, bool paired, const ScanResponse &response) {
  if (!name.startsWith(QLatin1StringView(DevicePrefix), Qt::CaseSensitive)) return false;
  if (!paired) return false;
  const int32_t key = serialKey(QStringView(name).mid(DevicePrefixLength));

  int slot = 0;
  while (slot < DeviceTableSize && entries[slot].occupied() && entries[slot].key < key) ++slot;
  if (slot == DeviceTableSize) return false;

  SensorEntry &entry = entries[slot];
  QByteArray section;
  StatusBlock block;
  if (response.tryGetValue(ScanResponse::ManufacturerSpecificData, section) &&
      decodeStatusBlock(section, block)) {
    // The slot is free or holds a later sensor, so the tail moves right by one; a full table loses
    // its last entry. The former occupant's hidden flag is still in the slot and must be cleared.
    if (entry.key != key) {
      std::move_backward(entries.begin() + slot, entries.end() - 1, entries.end());
      entry.hidden = false;
    }
    entry.id = name;
    entry.measuring = block.measuring;
    entry.rate = block.rate;
    entry.vbat = block.vbat;
    entry.sto2 = block.sto2;
    entry.tohb = block.tohb;
    entry.count = block.count;
    entry.key = key;
    entry.seen = true;
    entry.hasStatusBlock = true;
  } else if (entry.occupied() && entry.key == key) {
    // Without a readable status block a known sensor only counts as seen, and an unknown one is
    // not added.
    entry.seen = true;
  }
  return true;
}

void DeviceTable::clearSeen() {
  for (SensorEntry &entry : entries) entry.seen = false;
}

void DeviceTable::prune() {
  int index = 0;
  while (index < DeviceTableSize) {
    const SensorEntry &entry = entries[index];
    // Removal pulls the next entry into this index, so the index advances only when the entry
    // stays.
    if (entry.occupied() && !entry.seen && !entry.hidden)
      removeAt(index);
    else
      ++index;
  }
}

void DeviceTable::removeAt(int index) {
  std::move(entries.begin() + index + 1, entries.end(), entries.begin() + index);
  entries.back() = SensorEntry();
}

void DeviceTable::hide(int index) {
  if (index >= 0 && index < DeviceTableSize && entries[index].occupied()) entries[index].hidden = true;
}

void DeviceTable::unhideAll() {
  for (SensorEntry &entry : entries) entry.hidden = false;
}

bool DeviceTable::supportsAutoOff(const QString &id) const {
  const int32_t key = serialKey(id);
  if (key == FreeKey) return false;
  for (const SensorEntry &entry : entries) {
    if (!entry.occupied() || entry.key > key) break;
    if (entry.key == key) return entry.hasStatusBlock;
  }
  return false;
}

QStringList DeviceTable::connectionItems() const {
  QStringList items;
  for (const SensorEntry &entry : entries)
    if (entry.occupied() && entry.seen && !entry.measuring && !entry.hidden)
      items << QStringLiteral("   ") + entry.id.mid(DevicePrefixLength);
  std::stable_sort(items.begin(), items.end(),
                   [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  return items;
}
