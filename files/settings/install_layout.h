#pragma once

#include <QString>
#include <QStringList>

// Where the program keeps its files, which depends on whether it runs from a build folder or was
// installed from the package (an executable under /usr or /opt: a folder the user does not own).

namespace install_layout {

bool isInstalledProgram(const QString &executablePath);

// The data folder: "Data" in the working directory, or for an installed program "Kelvra" in the
// user's documents folder, since the working directory of a program started from the desktop's
// menu is whatever the desktop chose.
QString defaultDataFolder(const QString &executablePath, const QString &workingFolder,
                          const QString &documentsFolder);

// Where the help documents may be, in the order they are looked for: beside the executable, then
// the package's documentation folder.
QStringList helpDocumentFolders(const QString &executablePath);

}  // namespace install_layout
