#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "data/outcome.h"

// The answers to a question about data that is not saved yet.
enum class UnsavedDataChoice { Save, Discard, Cancel };

// The person at the keyboard: the program's questions, messages and file choices go through here,
// so that the window shows the standard dialogs and a test or the command-line tool answers them.
class Operator {
 public:
  virtual ~Operator() = default;
  // The system's default beep, sounded before errors and questions.
  virtual void beep() = 0;
  // A Yes/No box captioned "CAUTION"; true for Yes.
  virtual bool askYesNo(const QString &text) = 0;
  // A box captioned "CAUTION" with Save, Discard and Cancel buttons; Escape cancels.
  virtual UnsavedDataChoice askSaveDiscardCancel(const QString &text) = 0;
  // A box captioned "ERROR" with an OK button.
  virtual void showError(const QString &text) = 0;
  // A plain box with an OK button, centred on the screen.
  virtual void showNotice(const QString &text) = 0;
  // The save dialog in `folder` with extension "csv", proposing `proposedName`; the chosen path, or
  // empty when cancelled.
  virtual QString chooseSaveFile(const QString &folder, const QString &proposedName) = 0;
  // A save dialog in `folder` for files with `extension`, proposing `proposedName`; the chosen path, or
  // empty when cancelled. Operators that never export keep this default, a cancelled dialog.
  virtual QString chooseExportFile(const QString &folder, const QString &proposedName,
                                   const QString &extension) {
    (void)folder, (void)proposedName, (void)extension;
    return {};
  }
  // A list to pick one of `items` from, under `title` with the prompt `label`; the index picked, or
  // nothing when cancelled. Operators that never navigate a chart keep this default, a cancel.
  virtual std::optional<int> chooseItem(const QString &title, const QString &label,
                                        const QStringList &items) {
    (void)title, (void)label, (void)items;
    return std::nullopt;
  }
  // A line of text asked for under `title` with the prompt `label`, starting as `initial`; nothing
  // when cancelled. The default is a cancel.
  virtual std::optional<QString> askText(const QString &title, const QString &label, const QString &initial) {
    (void)title, (void)label, (void)initial;
    return std::nullopt;
  }
  // A number between `low` and `high` with `decimals` decimals asked for with `question`, offering
  // `value`; nothing when cancelled. Operators that never edit marks keep this default, a cancel.
  virtual std::optional<double> askNumber(const QString &question, double value, double low, double high,
                                          int decimals) {
    (void)question, (void)value, (void)low, (void)high, (void)decimals;
    return std::nullopt;
  }
  // The open dialog; the chosen path, or empty when cancelled.
  virtual QString chooseOpenFile() = 0;
  // Lets the window process its pending events (a long file, a stop before the sensors end).
  virtual void processEvents() = 0;
  virtual void setBusyCursor(bool busy) = 0;
  // A long task's progress, `done` of `total`: shown once the task looks like taking more than half
  // a second, while the window goes on with its events except the operator's input, which waits
  // for the task's end. done == total ends the indication. Operators without a window keep this
  // default, which shows nothing.
  virtual void showProgress(const QString &task, qint64 done, qint64 total) {
    (void)task, (void)done, (void)total;
  }
};

// A failed operation's message in the error box, after the beep; nothing when it went well.
inline void showFailure(Operator &op, const Outcome &outcome) {
  if (outcome.ok()) return;
  op.beep();
  op.showError(outcome.message);
}
