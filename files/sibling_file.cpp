/*
 * Output is built in a hidden temporary file beside the target and renamed over it only once the
 * callback has succeeded, so a half-written file never appears under the final name.
 */
#include "files/sibling_file.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>

#include "files/file_check.h"

Outcome exports::writeThroughSibling(const QString &path,
                                     const std::function<Outcome(const QString &temporary)> &write) {
  if (Outcome refused = file_check::canWrite(path); !refused.ok()) return refused;
  const QFileInfo target(path);
  QTemporaryFile temporary(
      target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
  if (!temporary.open()) return Outcome::failure(QStringLiteral("Unable to create file."));
  // Qt creates temporary files for the owner alone, and the rename would carry that over to the
  // finished file.
  temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                           QFileDevice::ReadOther);
  // Closing keeps the file and its name, so `write` can open it itself.
  temporary.close();

  if (Outcome written = write(temporary.fileName()); !written.ok()) return written;
  std::error_code error;
  std::filesystem::rename(QFile::encodeName(temporary.fileName()).toStdString(),
                          QFile::encodeName(target.absoluteFilePath()).toStdString(), error);
  if (error)
    return Outcome::failure(QStringLiteral("Unable to write the file completely: %1")
                                .arg(QString::fromStdString(error.message())));
  // The temporary name no longer exists after the rename, so the destructor has nothing to remove;
  // earlier returns still rely on it.
  temporary.setAutoRemove(false);
  return {};
}
