/*
 * Puts each question or message to the operator through a modal Qt dialog and turns the outcome
 * into a plain value. A cancelled file dialog gives an empty string, and a cancelled input dialog
 * gives nullopt, so callers can tell a cancel from an answer. The two save choosers share one
 * helper. Progress is the one dialog kept between calls: it is made on demand, fed by repeated
 * calls and dropped by the call that reports the end.
 */
#include "app/widget_operator.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>

namespace {

// The measurement files' dialogs offer one filter.
QString csvFilter() {
  return QCoreApplication::translate("WidgetOperator", "CSV files (*.csv)");
}

// The overwrite question is the program's own, so the dialog must not ask it too.
QString runSaveDialog(QWidget *window, const QString &folder, const QString &filter, const QString &suffix,
                      const QString &proposedName) {
  QFileDialog dialog(window, QString(), folder, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(suffix);
  // With this option an existing file's name comes back without a question, so the caller has to
  // ask before writing.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!proposedName.isEmpty()) dialog.selectFile(proposedName);
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

}  // namespace

WidgetOperator::WidgetOperator(QWidget *window) : window(window) {}

// Defined here, where QProgressDialog is a complete type, because destroying the unique_ptr needs
// it.
WidgetOperator::~WidgetOperator() = default;

void WidgetOperator::beep() {
  QApplication::beep();
}

bool WidgetOperator::askYesNo(const QString &text) {
  // No is the default button, so a stray Enter does not confirm.
  return QMessageBox::question(window, QCoreApplication::translate("WidgetOperator", "CAUTION"), text,
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

UnsavedDataChoice WidgetOperator::askSaveDiscardCancel(const QString &text) {
  switch (QMessageBox::question(window, QCoreApplication::translate("WidgetOperator", "CAUTION"), text,
                                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                QMessageBox::Save)) {
    case QMessageBox::Save:
      return UnsavedDataChoice::Save;
    case QMessageBox::Discard:
      return UnsavedDataChoice::Discard;
    // Closing the box without choosing also ends here, so nothing is saved or discarded by it.
    default:
      return UnsavedDataChoice::Cancel;
  }
}

void WidgetOperator::showError(const QString &text) {
  QMessageBox::critical(window, QCoreApplication::translate("WidgetOperator", "ERROR"), text,
                        QMessageBox::Ok);
}

void WidgetOperator::showNotice(const QString &text) {
  // A notice has no window of its own to sit on, so it is centred on the screen.
  QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok);
  box.exec();
}

QString WidgetOperator::chooseSaveFile(const QString &folder, const QString &proposedName) {
  return runSaveDialog(window, folder, csvFilter(), QStringLiteral("csv"), proposedName);
}

QString WidgetOperator::chooseExportFile(const QString &folder, const QString &proposedName,
                                         const QString &extension) {
  // The extension comes without its dot: "png" gives the filter "PNG (*.png)" and the default
  // suffix "png".
  return runSaveDialog(window, folder, QStringLiteral("%1 (*.%2)").arg(extension.toUpper(), extension),
                       extension, proposedName);
}

std::optional<int> WidgetOperator::chooseItem(const QString &title, const QString &label,
                                              const QStringList &items) {
  bool ok = false;
  const QString chosen = QInputDialog::getItem(window, title, label, items, 0, false, &ok);
  if (!ok) return std::nullopt;
  // The list is not editable, so the text is one of the items; with duplicates the index is that
  // of the first equal one.
  return static_cast<int>(items.indexOf(chosen));
}

std::optional<QString> WidgetOperator::askText(const QString &title, const QString &label,
                                               const QString &initial) {
  bool ok = false;
  const QString text = QInputDialog::getText(window, title, label, QLineEdit::Normal, initial, &ok);
  // Only a cancel gives nullopt; an empty text that was accepted is returned as an empty string.
  if (!ok) return std::nullopt;
  return text;
}

std::optional<double> WidgetOperator::askNumber(const QString &question, double value, double low,
                                                double high, int decimals) {
  bool ok = false;
  const double answer = QInputDialog::getDouble(window, QCoreApplication::applicationName(), question, value,
                                                low, high, decimals, &ok);
  // On a cancel getDouble returns the initial value, so only the flag tells it from an accepted
  // answer.
  if (!ok) return std::nullopt;
  return answer;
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
  // Each true pushes another cursor on Qt's override stack, while a single false empties the
  // stack, so the calls need not be paired.
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void WidgetOperator::showProgress(const QString &task, qint64 done, qint64 total) {
  constexpr int Steps = 1000;
  // Finishing deletes the dialog, so the next task starts with a new one and its own text. A call
  // with 0 of 0 also ends here, before the division below.
  if (done >= total) {
    progress.reset();
    return;
  }
  if (!progress) {
    // No Cancel: the task's caller cannot stop halfway. Modal once shown, so the window takes no
    // input while it shows; until then the input waits (below).
    progress = std::make_unique<QProgressDialog>(task, QString(), 0, Steps, window);
    progress->setWindowTitle(QCoreApplication::applicationName());
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(500);
    progress->setValue(0);
  }
  // Scaled to thousandths so that a large qint64 count fits the dialog's int range: 250 of 2000
  // gives 125. A negative count shows as 0.
  progress->setValue(static_cast<int>(std::max<qint64>(done, 0) * Steps / total));
  // Lets the dialog repaint while the task holds the thread; key and mouse events stay queued and
  // are delivered later.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
