#pragma once

#include <QObject>
#include <stdexcept>
#include <string>

// One part of a window (widget, menu, action, timer) found by its object name and type, the way
// an automation tool finds it. A missing or ambiguous name fails the test with an exception that
// names it, instead of a null pointer crashing the test program.
template <class T>
T &widget(const QObject &window, const char *name) {
  const QList<T *> found = window.findChildren<T *>(QLatin1String(name));
  if (found.size() == 1) return *found.front();
  throw std::runtime_error(std::to_string(found.size()) + " parts of type " +
                           T::staticMetaObject.className() + " named \"" + name +
                           "\" in the window, expected one");
}
