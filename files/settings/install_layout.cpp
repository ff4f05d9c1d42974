/*
 * Derives the program's folders from the executable's path and the folders handed in, without
 * creating them or checking that they exist.
 */
#include "files/settings/install_layout.h"

#include <QDir>
#include <QFileInfo>

namespace install_layout {

bool isInstalledProgram(const QString &executablePath) {
  // "/opt/../home/a/app" is folded to "/home/a/app" first and so does not count as installed.
  const QString path = QDir::cleanPath(QFileInfo(executablePath).absoluteFilePath());
  return path.startsWith(QStringLiteral("/usr/")) || path.startsWith(QStringLiteral("/opt/"));
}

QString defaultDataFolder(const QString &executablePath, const QString &workingFolder,
                          const QString &documentsFolder) {
  // Without a documents folder, even an installed program falls back to the working folder.
  if (isInstalledProgram(executablePath) && !documentsFolder.isEmpty())
    return QDir(documentsFolder).filePath(QStringLiteral("Kelvra"));
  return QDir(workingFolder).filePath(QStringLiteral("Data"));
}

QStringList helpDocumentFolders(const QString &executablePath) {
  const QDir bin = QFileInfo(executablePath).absoluteDir();
  // For "/usr/bin/kelvra" these are "/usr/bin" and "/usr/share/doc/kelvra".
  return {bin.path(), QDir::cleanPath(bin.filePath(QStringLiteral("../share/doc/kelvra")))};
}

}  // namespace install_layout
