#pragma once

#include <QByteArray>
#include <QMultiHash>

#include "ble/ble_platform.h"

// Qt hands manufacturer-specific data split into company identifier and payload. The program reads
// the section as it travels over the air: the 2-byte little-endian company identifier, then the
// payload. One section per company identifier.
ScanResponse scanResponseFromManufacturerData(const QMultiHash<quint16, QByteArray> &manufacturerData);
