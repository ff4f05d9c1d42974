/*
 * Keeps the recent files as numbered keys, with the position in the list deciding the number, so
 * index 0 is "File1".
 */
#include "files/settings/recent_files.h"

#include "files/settings/ini_file.h"
#include "files/settings/settings_file.h"

namespace {

const QString Section = QStringLiteral("RecentFiles");

QString keyOf(int i) {
  return QStringLiteral("File%1").arg(i + 1);
}

}  // namespace

QStringList recent_files::withFile(QStringList list, const QString &path) {
  // Removing before prepending moves a reopened file to the front: a, b, c with b becomes b, a, c.
  list.removeAll(path);
  list.prepend(path);
  return list.mid(0, Kept);
}

QStringList settings_file::loadRecentFiles(const QString &iniFileName) {
  const IniFile ini = IniFile::load(iniFileName);
  QStringList files;
  for (int i = 0; i < recent_files::Kept; ++i) {
    const QString file = ini.readText(Section, keyOf(i));
    // Gaps and repeats are dropped, so later entries move up.
    if (!file.isEmpty() && !files.contains(file)) files << file;
  }
  return files;
}

Outcome settings_file::saveRecentFiles(const QString &iniFileName, const QStringList &files) {
  IniFile ini = IniFile::load(iniFileName);
  // value(i) gives an empty text past the list's end, which blanks the leftover keys.
  for (int i = 0; i < recent_files::Kept; ++i) ini.writeText(Section, keyOf(i), files.value(i));
  return saveIni(ini, iniFileName);
}
