#pragma once

#include <QString>
#include <QStringList>

#include "data/outcome.h"

namespace file_check {

// Whether a file may be written at `path`: refused when a file of that name exists and is not a
// regular file (a pipe, a device node, a folder), which a rename would replace by a regular file or
// a write would block on, and when it is one of `inputs`, the files the output is made from (the
// same file by its device and inode, whatever the name, a link or a relative path). A name that
// does not exist yet passes.
Outcome canWrite(const QString &path, const QStringList &inputs = {});

// Whether `path` may be opened for reading: refused when it exists and is not a regular file, as a
// pipe without a writer would block the open and a device never ends. A missing file passes, for
// the open to say so.
Outcome canRead(const QString &path);

}  // namespace file_check
