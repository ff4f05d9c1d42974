#include "app/widget_operator.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// The file dialogs offer one filter, named as the program always has.
QString csvFilter() {
  return QStringLiteral("csvファイル (*.csv)");
}

}  // namespace

void WidgetOperator::beep() {
  QApplication::beep();
}

bool WidgetOperator::askYesNo(const QString &text) {
  return QMessageBox::question(window, QStringLiteral("CAUTION"), text, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

void WidgetOperator::showError(const QString &text) {
  QMessageBox::critical(window, QStringLiteral("ERROR"), text, QMessageBox::Ok);
}

void WidgetOperator::showNotice(const QString &text) {
  // A notice has no window of its own to sit on, so it is centred on the screen.
  QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok);
  box.exec();
}

QString WidgetOperator::chooseSaveFile(const QString &folder) {
  // The overwrite question is the program's own, so the dialog must not ask it too.
  QFileDialog dialog(window, QString(), folder, csvFilter());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString WidgetOperator::chooseReportFile(const QString &folder) {
  QFileDialog dialog(window, QString(), folder, QStringLiteral("PDF (*.pdf)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString WidgetOperator::chooseOpenFile() {
  QFileDialog dialog(window, QString(), QString(), csvFilter());
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void WidgetOperator::processEvents() {
  QCoreApplication::processEvents();
}

void WidgetOperator::setBusyCursor(bool busy) {
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}
