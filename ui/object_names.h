#pragma once

#include <QObject>
#include <initializer_list>
#include <utility>

// Gives each object its member's name as object name, so that accessibility and test tools find a
// window's parts the way they find any Qt window's.
inline void nameObjects(std::initializer_list<std::pair<QObject *, const char *>> named) {
  for (const auto &[object, name] : named) object->setObjectName(QLatin1String(name));
}
