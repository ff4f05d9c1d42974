#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "ui/operator.h"

namespace file_flow {

// Shows `dialog` until the operator picks a file that does not exist yet or agrees to overwrite an
// existing one; the chosen path, or empty when the dialog was cancelled.
QString chooseFileToWrite(Operator &op, const std::function<QString()> &dialog);

// Shows `dialog` until the operator picks a file that the output may take the place of
// (file_check::canWrite: not a pipe, a device or a folder, and none of `inputs`, the files it is
// made from); each refusal is shown with a beep. The chosen path, or empty when cancelled.
QString chooseOutputFile(Operator &op, const std::function<QString()> &dialog, const QStringList &inputs);

}  // namespace file_flow
