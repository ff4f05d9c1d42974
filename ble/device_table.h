#pragma once

#include <QStringList>
#include <array>

#include "ble/sensor_entry.h"

struct ScanResponse;

// The sensors nearby, decoded from their advertisements, at most ten, ordered by
// serial number. Occupied entries come first in strictly ascending key order; a free entry has an
// empty id, key FreeKey and all flags clear. Every change goes through the methods below, which
// keep that order.
class DeviceTable {
 public:
  const SensorEntry &operator[](int index) const { return entries[index]; }
  int occupiedCount() const;

  // One advertisement report of a device with this local name. True when the report is one of
  // ours and found its place in the table (the grid then redraws), also when it changed nothing.
  bool report(const QString &name, bool paired, const ScanResponse &response);

  // Clears `seen` of every entry; a scan starts.
  void clearSeen();
  // Removes every occupied entry that was neither seen during the scan nor hidden.
  void prune();
  // Sets `hidden` of an occupied entry.
  void hide(int index);
  // Clears `hidden` of every entry.
  void unhideAll();

  // Whether the sensor with this serial text broadcasts a status block: false for a serial that
  // is not a number or a sensor not in the table.
  bool supportsAutoOff(const QString &id) const;

  // The Connection Settings dialog's items, sorted: three spaces and the serial text of each
  // sensor seen during the scan that is not measuring and not hidden.
  QStringList connectionItems() const;

 private:
  void removeAt(int index);

  std::array<SensorEntry, DeviceTableSize> entries;
};

// The sort key of a serial text: its characters 1-6 and 8-10 (the seventh is a separator) as a
// decimal number; FreeKey when they are not all digits or there are none.
int32_t serialKey(QStringView serial);
