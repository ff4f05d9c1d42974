#pragma once

#include <QString>
#include <functional>

#include "ui/operator.h"

namespace file_flow {

// Shows `dialog` until the operator picks a file that does not exist yet or agrees to overwrite an
// existing one; the chosen path, or empty when the dialog was cancelled.
QString chooseFileToWrite(Operator &op, const std::function<QString()> &dialog);

}  // namespace file_flow
