#pragma once

#include <QStringList>
#include <deque>

#include "ui/operator.h"

// Answers the program's questions and file dialogs from a script and records what it was shown.
class ScriptedOperator : public Operator {
 public:
  std::deque<bool> yesNoAnswers;  // next answers to askYesNo; No when empty
  std::deque<UnsavedDataChoice>
      unsavedDataAnswers;             // next answers to askSaveDiscardCancel; Cancel when empty
  std::deque<QString> saveFileNames;  // next save-dialog choices; cancel when empty
  std::deque<QString> openFileNames;  // next open-dialog choices; cancel when empty
  std::deque<QString> textAnswers;    // next answers to askText; a null text, or none left, cancels
  std::deque<std::optional<double>> numberAnswers;  // next answers to askNumber; cancel when empty
  QStringList questions, errors, notices;
  QStringList proposedNames;  // what each save dialog proposed
  int beeps = 0;
  int saveDialogs = 0;
  QStringList exportProposals;  // "name|extension" of each export dialog
  bool busy = false;

  void beep() override { ++beeps; }
  bool askYesNo(const QString &text) override {
    questions << text;
    return take(yesNoAnswers, false);
  }
  UnsavedDataChoice askSaveDiscardCancel(const QString &text) override {
    questions << text;
    return take(unsavedDataAnswers, UnsavedDataChoice::Cancel);
  }
  void showError(const QString &text) override { errors << text; }
  void showNotice(const QString &text) override { notices << text; }
  QString chooseSaveFile(const QString &, const QString &proposedName) override {
    ++saveDialogs;
    proposedNames << proposedName;
    return take(saveFileNames, QString());
  }
  QString chooseExportFile(const QString &, const QString &proposedName, const QString &extension) override {
    exportProposals << proposedName + QLatin1Char('|') + extension;
    return take(saveFileNames, QString());
  }
  std::optional<QString> askText(const QString &question, const QString &) override {
    questions << question;
    const QString answer = take(textAnswers, QString());
    if (answer.isNull()) return std::nullopt;
    return answer;
  }
  std::optional<double> askNumber(const QString &question, double, double, double, int) override {
    questions << question;
    return take(numberAnswers, std::optional<double>());
  }
  QString chooseOpenFile() override { return take(openFileNames, QString()); }
  void processEvents() override {}
  void setBusyCursor(bool b) override { busy = b; }

 private:
  template <typename T>
  static T take(std::deque<T> &queue, T fallback) {
    if (queue.empty()) return fallback;
    T value = queue.front();
    queue.pop_front();
    return value;
  }
};
