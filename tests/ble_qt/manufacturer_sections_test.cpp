/*
 * Checks how manufacturer data, a hash from company number to payload, becomes scan response
 * sections: one section for each company, its bytes opening with the company number, low byte
 * first.
 */
#include "ble/qt/manufacturer_sections.h"

#include <gtest/gtest.h>

TEST(ManufacturerSections, CompanyIdentifierComesFirstLittleEndian) {
  QMultiHash<quint16, QByteArray> data;
  data.insert(0x0059, QByteArray::fromHex("cca2610b32000000"));
  const ScanResponse response = scanResponseFromManufacturerData(data);
  QByteArray bytes;
  ASSERT_TRUE(response.tryGetValue(ScanResponse::ManufacturerSpecificData, bytes));
  EXPECT_EQ(bytes.toHex(), "5900cca2610b32000000");
}

TEST(ManufacturerSections, OneSectionPerCompanyAndNoneWithoutData) {
  EXPECT_TRUE(scanResponseFromManufacturerData({}).sections.isEmpty());

  QMultiHash<quint16, QByteArray> data;
  // An empty payload still makes a section, holding just the number: 0xABCD becomes cd ab.
  data.insert(0xABCD, QByteArray());
  data.insert(0x0001, QByteArray::fromHex("ff"));
  const ScanResponse response = scanResponseFromManufacturerData(data);
  ASSERT_EQ(response.sections.size(), 2);
  QStringList sections;
  for (const auto &[type, bytes] : response.sections) {
    EXPECT_EQ(type, ScanResponse::ManufacturerSpecificData);
    sections.append(QString::fromLatin1(bytes.toHex()));
  }
  // The hash gives no fixed order, so the sections are sorted before comparing.
  sections.sort();
  EXPECT_EQ(sections, QStringList({"0100ff", "cdab"}));
}
