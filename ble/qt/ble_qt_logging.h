#pragma once

#include <QLoggingCategory>

// Diagnostics of the Bluetooth back end for support. Silent unless switched on, for example with
// QT_LOGGING_RULES="kelvra.ble.*=true".
Q_DECLARE_LOGGING_CATEGORY(lcBleScan)  // "kelvra.ble.scan": scans, advertisements, adapter state
Q_DECLARE_LOGGING_CATEGORY(lcBleLink)  // "kelvra.ble.link": links, services, notifications, writes
