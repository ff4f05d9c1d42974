/*
 * Declares the implementation of the Operator interface that asks and informs through Qt dialogs.
 * Its state is just the parent window for the dialogs and the progress dialog of a running task.
 */
#pragma once

#include <memory>

#include "ui/operator.h"

class QProgressDialog;
class QWidget;

// The operator's side of the program shown with the toolkit's standard dialogs.
class WidgetOperator final : public Operator {
 public:
  explicit WidgetOperator(QWidget *window = nullptr);
  ~WidgetOperator() override;
  // Takes effect for dialogs opened afterwards; a progress dialog that already exists keeps the
  // parent it was made with.
  void setWindow(QWidget *w) { window = w; }

  void beep() override;
  bool askYesNo(const QString &text) override;
  UnsavedDataChoice askSaveDiscardCancel(const QString &text) override;
  void showError(const QString &text) override;
  void showNotice(const QString &text) override;
  QString chooseSaveFile(const QString &folder, const QString &proposedName) override;
  QString chooseExportFile(const QString &folder, const QString &proposedName,
                           const QString &extension) override;
  std::optional<int> chooseItem(const QString &title, const QString &label,
                                const QStringList &items) override;
  std::optional<QString> askText(const QString &title, const QString &label, const QString &initial) override;
  std::optional<double> askNumber(const QString &question, double value, double low, double high,
                                  int decimals) override;
  QString chooseOpenFile() override;
  void processEvents() override;
  void setBusyCursor(bool busy) override;
  void showProgress(const QString &task, qint64 done, qint64 total) override;

 private:
  // Not owned, and null until a window is given; the dialogs then open without a parent.
  QWidget *window;
  std::unique_ptr<QProgressDialog> progress;  // while a long task runs
};
