#pragma once

#include <QStringList>
#include <functional>

#include "support/scripted_operator.h"

// The scripted operator, also noting where the save dialog opened, the event processing the file
// operations ask for and the busy cursor's changes.
class FileOperator : public ScriptedOperator {
 public:
  QStringList saveFolders;
  int processed = 0;
  int busyChanges = 0;
  std::function<void()> onEvents;  // runs inside processEvents, as a nested event would

  QString chooseSaveFile(const QString &folder, const QString &proposedName) override {
    saveFolders << folder;
    return ScriptedOperator::chooseSaveFile(folder, proposedName);
  }
  void processEvents() override {
    ++processed;
    if (onEvents) onEvents();
  }
  void setBusyCursor(bool on) override {
    ScriptedOperator::setBusyCursor(on);
    ++busyChanges;
  }
};
