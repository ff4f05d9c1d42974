#include "control/save_target.h"

#include <QCoreApplication>
#include <QFileInfo>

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

}  // namespace file_flow
