#include "ble/qt/ble_qt_logging.h"

// Warnings and above stay on by default; everything this back end logs is debug or info.
Q_LOGGING_CATEGORY(lcBleScan, "kelvra.ble.scan", QtWarningMsg)
Q_LOGGING_CATEGORY(lcBleLink, "kelvra.ble.link", QtWarningMsg)
