#pragma once

#include <QString>
#include <functional>

#include "data/outcome.h"

namespace exports {

// Writes the file at `path` through a library that opens files by name itself: `write` makes it
// under a temporary name in the same folder (a failure is its outcome's message), and the file then
// takes `path`'s name. A failure leaves any earlier file of that name as it was and no temporary; a
// name that is not a regular file is refused (file_check::canWrite).
Outcome writeThroughSibling(const QString &path,
                            const std::function<Outcome(const QString &temporary)> &write);

}  // namespace exports
