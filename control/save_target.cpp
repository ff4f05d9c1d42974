/*
 * Both functions repeat a file dialog until its answer can be used, and an empty path ends the
 * loop as a cancel. The first lets the operator agree to overwrite; in the second a refused path
 * can only lead back to the dialog.
 */
#include "control/save_target.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "files/file_check.h"

namespace file_flow {

QString chooseFileToWrite(Operator &op, const std::function<QString()> &dialog) {
  for (;;) {
    const QString path = dialog();
    if (path.isEmpty() || !QFileInfo::exists(path)) return path;
    op.beep();
    if (op.askYesNo(QCoreApplication::translate("Files", "Do you want to overwrite the existing file?")))
      return path;
  }
}

QString chooseOutputFile(Operator &op, const std::function<QString()> &dialog, const QStringList &inputs) {
  for (;;) {
    const QString path = dialog();
    const Outcome refused = path.isEmpty() ? Outcome{} : file_check::canWrite(path, inputs);
    if (refused.ok()) return path;
    op.beep();
    op.showError(refused.message);
  }
}

}  // namespace file_flow
