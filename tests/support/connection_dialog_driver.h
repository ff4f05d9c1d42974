#pragma once

#include <QListWidget>
#include <QTest>

#include "dialogs/tform3.h"
#include "support/named_widget.h"

// Clicks a row of the Connection Settings dialog's sensor list with the mouse, as the operator does.
inline void clickSensorRow(TForm3 &dialog, int row) {
  auto &list = widget<QListWidget>(dialog, "ListBox1");
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

// The texts of the sensor list's items, top to bottom.
inline QStringList sensorListTexts(const TForm3 &dialog) {
  auto &list = widget<QListWidget>(dialog, "ListBox1");
  QStringList texts;
  for (int i = 0; i < list.count(); ++i) texts << list.item(i)->text();
  return texts;
}
