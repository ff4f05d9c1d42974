#pragma once

#include <QListWidget>
#include <QTest>

#include "dialogs/connection_dialog.h"
#include "support/named_widget.h"

// Clicks a row of the Connection Settings dialog's sensor list with the mouse, as the operator does.
inline void clickSensorRow(ConnectionDialog &dialog, int row) {
  auto &list = widget<QListWidget>(dialog, "sensorList");
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

// The texts of the sensor list's items, top to bottom.
inline QStringList sensorListTexts(const ConnectionDialog &dialog) {
  auto &list = widget<QListWidget>(dialog, "sensorList");
  QStringList texts;
  for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
  return texts;
}
