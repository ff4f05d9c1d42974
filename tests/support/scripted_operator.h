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
  std::deque<int> itemChoices;        // next picks from a list; -1 or none left: cancel
  std::deque<QString> textAnswers;    // next lines of text asked for; a null string or none left: cancel
  QList<QStringList> itemLists;       // the items of each list shown
  QStringList textPrompts;            // the prompt of each text asked for
  std::deque<std::optional<double>> numberAnswers;  // next answers to askNumber; cancel when empty
  QStringList numberPrompts;                        // the question of each number asked for
  QStringList questions, errors, notices;
  QStringList proposedNames;  // what each save dialog proposed
  int beeps = 0;
  int saveDialogs = 0;
  QStringList exportProposals;  // "name|extension" of each export dialog
  QStringList exportFolders;    // the folder each export dialog opened in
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
  QString chooseExportFile(const QString &folder, const QString &proposedName,
                           const QString &extension) override {
    exportFolders << folder;
    exportProposals << proposedName + QLatin1Char('|') + extension;
    return take(saveFileNames, QString());
  }
  std::optional<int> chooseItem(const QString &, const QString &, const QStringList &items) override {
    itemLists << items;
    const int chosen = take(itemChoices, -1);
    return chosen < 0 ? std::nullopt : std::optional<int>(chosen);
  }
  std::optional<QString> askText(const QString &, const QString &label, const QString &) override {
    textPrompts << label;
    const QString text = take(textAnswers, QString());
    return text.isNull() ? std::nullopt : std::optional<QString>(text);
  }
  std::optional<double> askNumber(const QString &question, double, double, double, int) override {
    numberPrompts << question;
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
