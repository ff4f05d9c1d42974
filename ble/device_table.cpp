#include "ble/device_table.h"

#include <algorithm>

#include "ble/ble_platform.h"
#include "ble/status_block.h"
#include "data/acquisition.h"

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
      std::count_if(entries.begin(), entries.end(), [](const ADV_DATA_TYPE &e) { return e.occupied(); }));
}

bool DeviceTable::report(const QString &name, bool paired, const ScanResponse &response) {
  if (!name.startsWith(QLatin1StringView(DevicePrefix), Qt::CaseSensitive)) return false;
  if (!paired) return false;
  const int32_t key = serialKey(QStringView(name).mid(DevicePrefixLength));

  int slot = 0;
  while (slot < AdvDataCount && entries[slot].occupied() && entries[slot].key < key) ++slot;
  if (slot == AdvDataCount) return false;

  ADV_DATA_TYPE &entry = entries[slot];
  QByteArray section;
  StatusBlock block;
  if (response.tryGetValue(ScanResponse::ManufacturerSpecificData, section) &&
      decodeStatusBlock(section, block)) {
    if (entry.key != key) {
      std::move_backward(entries.begin() + slot, entries.end() - 1, entries.end());
      entry.hf = false;
    }
    entry.id = name;
    entry.meas = block.meas;
    entry.rate = block.rate;
    entry.vbat = block.vbat;
    entry.sto2 = block.sto2;
    entry.tohb = block.tohb;
    entry.count = block.count;
    entry.key = key;
    entry.rf = true;
    entry.vf = true;
  } else if (entry.occupied() && entry.key == key) {
    entry.rf = true;
  }
  return true;
}

void DeviceTable::clearSeen() {
  for (ADV_DATA_TYPE &entry : entries) entry.rf = false;
}

void DeviceTable::prune() {
  int index = 0;
  while (index < AdvDataCount) {
    const ADV_DATA_TYPE &entry = entries[index];
    if (entry.occupied() && !entry.rf && !entry.hf)
      removeAt(index);
    else
      ++index;
  }
}

void DeviceTable::removeAt(int index) {
  std::move(entries.begin() + index + 1, entries.end(), entries.begin() + index);
  entries.back() = ADV_DATA_TYPE();
}

void DeviceTable::hide(int index) {
  if (index >= 0 && index < AdvDataCount && entries[index].occupied()) entries[index].hf = true;
}

void DeviceTable::unhideAll() {
  for (ADV_DATA_TYPE &entry : entries) entry.hf = false;
}

bool DeviceTable::CheckFarmVersion(const QString &id) const {
  const int32_t key = serialKey(id);
  if (key == FreeKey) return false;
  for (const ADV_DATA_TYPE &entry : entries) {
    if (!entry.occupied() || entry.key > key) break;
    if (entry.key == key) return entry.vf;
  }
  return false;
}

QStringList DeviceTable::connectionItems() const {
  QStringList items;
  for (const ADV_DATA_TYPE &entry : entries)
    if (entry.occupied() && entry.rf && !entry.meas && !entry.hf)
      items << QStringLiteral("   ") + entry.id.mid(DevicePrefixLength);
  std::stable_sort(items.begin(), items.end(),
                   [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  return items;
}
