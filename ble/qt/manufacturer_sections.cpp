#include "ble/qt/manufacturer_sections.h"

ScanResponse scanResponseFromManufacturerData(const QMultiHash<quint16, QByteArray> &manufacturerData) {
  ScanResponse response;
  response.sections.reserve(manufacturerData.size());
  for (auto it = manufacturerData.cbegin(); it != manufacturerData.cend(); ++it) {
    QByteArray bytes;
    bytes.reserve(2 + it.value().size());
    bytes.append(static_cast<char>(it.key() & 0xFF));
    bytes.append(static_cast<char>(it.key() >> 8));
    bytes.append(it.value());
    response.sections.append({ScanResponse::ManufacturerSpecificData, bytes});
  }
  return response;
}
