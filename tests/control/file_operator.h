#pragma once

#include <QStringList>
#include <functional>
#include <vector>

#include "data/recording.h"
#include "support/scripted_operator.h"

// The scripted operator, also noting where the save dialog opened, the event processing the file
// operations ask for and the busy cursor's changes.
class FileOperator : public ScriptedOperator {
 public:
  QStringList saveFolders;
  int processed = 0;
  int busyChanges = 0;
  std::function<void()> onEvents;  // runs inside processEvents, as a nested event would
  struct Progress {
    QString task;
    qint64 done, total;
    int rowsRead;  // the rows the store held at the report
  };
  std::vector<Progress> progress;
  const Recording *watched = nullptr;  // whose rows each progress report notes

  QString chooseSaveFile(const QString &folder, const QString &proposedName) override {
    saveFolders << folder;
    return ScriptedOperator::chooseSaveFile(folder, proposedName);
  }
  void processEvents() override {
    ++processed;
    if (onEvents) onEvents();
  }
  void showProgress(const QString &task, qint64 done, qint64 total) override {
    progress.push_back({task, done, total, watched ? watched->length() : -1});
  }
  void setBusyCursor(bool on) override {
    ScriptedOperator::setBusyCursor(on);
    ++busyChanges;
  }
};
