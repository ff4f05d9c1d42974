#pragma once

#include <QString>
#include <QStringList>

#include "data/outcome.h"

// The measurement files opened or saved last, newest first, kept in the settings file's section
// "RecentFiles" as File1 ... File5.
namespace recent_files {

inline constexpr int Kept = 5;

// `list` with `path` first, once, and at most Kept entries.
QStringList withFile(QStringList list, const QString &path);

}  // namespace recent_files

namespace settings_file {

QStringList loadRecentFiles(const QString &iniFileName);
// Writes every key, so that an entry no longer in the list leaves the file.
Outcome saveRecentFiles(const QString &iniFileName, const QStringList &files);

}  // namespace settings_file
