/*
 * Compiles the comma locales into a temporary folder on first use and points the C library there
 * while a NumericLocale lives.
 */
#include "support/comma_locales.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <clocale>
#include <cstdlib>

#include "support/program_run.h"

QString commaLocalesPath() {
  static QTemporaryDir folder;
  // Initialised once, so a failed build is remembered and not tried again.
  static const bool built = [] {
    for (const char *locale : CommaLocales) {
      const QString name = QString::fromLatin1(locale);
      // localedef ends with 1 after mere warnings; the compiled locale's files are the verdict.
      runProgram(QStringLiteral("localedef"),
                 {QStringLiteral("-i"), name.section(u'.', 0, 0), QStringLiteral("-f"),
                  QStringLiteral("UTF-8"), folder.filePath(name)});
      if (!QFileInfo::exists(QDir(folder.filePath(name)).filePath(QStringLiteral("LC_NUMERIC"))))
        return false;
    }
    return true;
  }();
  return built ? folder.path() : QString();
}

// Without the built locales it returns early, leaving the environment untouched and `active`
// false.
NumericLocale::NumericLocale(const char *locale) {
  const QString path = commaLocalesPath();
  if (path.isEmpty()) return;
  // glibc reads LOCPATH at every setlocale.
  setenv("LOCPATH", qPrintable(path), 1);
  active = std::setlocale(LC_NUMERIC, locale) != nullptr;
}

NumericLocale::~NumericLocale() {
  // Leaves the locale before LOCPATH, which led to it, is removed.
  std::setlocale(LC_NUMERIC, "C");
  unsetenv("LOCPATH");
}
