#pragma once

#include <QString>

// An integer option value within low..high; `value` is left alone when the text is not one.
inline bool parseInt(const QString &text, int low, int high, int &value) {
  bool ok = false;
  const int v = text.toInt(&ok);
  if (!ok || v < low || v > high) return false;
  value = v;
  return true;
}
