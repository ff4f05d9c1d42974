// The Qt Bluetooth library's entry: built into libkelvra-ble-qt only, never into the programs.
#include <type_traits>

#include "ble/qt/qt_ble_platform.h"
#include "ble/system_ble_platform.h"

extern "C" Q_DECL_EXPORT BlePlatform *kelvraMakeQtBlePlatform() {
  return new QtBlePlatform();
}

static_assert(std::is_same_v<decltype(&kelvraMakeQtBlePlatform), MakeQtBlePlatformFunction>);
