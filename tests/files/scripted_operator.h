#pragma once

#include <QStringList>

#include "data/operator.h"

// An operator who answers from a script and notes what the program showed.
class ScriptedOperator : public Operator {
 public:
  QStringList saveChoices;  // answers of the save dialog, in order; empty text cancels
  QStringList openChoices;  // answers of the open dialog
  QList<bool> answers;      // answers of the Yes/No questions
  QStringList questions, errors, notices, saveFolders;
  int beeps = 0;
  int processed = 0;
  bool busy = false;
  int busyChanges = 0;

  void beep() override { ++beeps; }
  bool askYesNo(const QString &text) override {
    questions.append(text);
    return !answers.isEmpty() && answers.takeFirst();
  }
  void showError(const QString &text) override { errors.append(text); }
  void showNotice(const QString &text) override { notices.append(text); }
  QString chooseSaveFile(const QString &folder) override {
    saveFolders.append(folder);
    return saveChoices.isEmpty() ? QString() : saveChoices.takeFirst();
  }
  QString chooseOpenFile() override { return openChoices.isEmpty() ? QString() : openChoices.takeFirst(); }
  void processEvents() override { ++processed; }
  void setBusyCursor(bool on) override {
    busy = on;
    ++busyChanges;
  }
};
