/*
 * Answers, before a file is opened, whether a path may be read or written, by asking the file
 * system what is there at that moment. Both checks rest on the same test for a regular file and
 * return an empty Outcome for a pass or a translated message for a refusal.
 */
#include "files/file_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <filesystem>

namespace file_check {

namespace {

std::filesystem::path native(const QString &path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// Exists and is not a regular file; a link counts as what it points to.
bool notRegular(const QString &path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(native(path), error);
  // A missing path has a status that does not exist, so it is no obstacle here; the error code
  // keeps status from throwing.
  return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

QString notRegularFile(const QString &path) {
  return QCoreApplication::translate("Files", " %1 is not a regular file.")
      .arg(QDir::toNativeSeparators(path));
}

Outcome cannotCreate(const QString &why) {
  return Outcome::failure(QCoreApplication::translate("Files", "Unable to create file.") + why);
}

}  // namespace

Outcome canWrite(const QString &path, const QStringList &inputs) {
  if (notRegular(path)) return cannotCreate(notRegularFile(path));
  for (const QString &input : inputs) {
    std::error_code error;
    // With an error code, equivalent gives false instead of throwing when the files cannot be
    // compared, so an output that does not exist yet passes.
    if (!input.isEmpty() && std::filesystem::equivalent(native(path), native(input), error))
      return cannotCreate(QCoreApplication::translate("Files", " %1 is the file it would be made from.")
                              .arg(QDir::toNativeSeparators(path)));
  }
  return {};
}

Outcome canRead(const QString &path) {
  if (!notRegular(path)) return {};
  return Outcome::failure(QCoreApplication::translate("Files", "Unable to open %1: it is not a regular file.")
                              .arg(QDir::toNativeSeparators(path)));
}

}  // namespace file_check
