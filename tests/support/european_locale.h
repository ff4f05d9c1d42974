#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <clocale>

// The numbers of a European locale (German: "," as the decimal point) built with localedef into a
// private folder and set for the whole process while the object lives, with Qt's default locale,
// so that a test of machine-readable output sees what a German user's machine would give. Only
// LC_NUMERIC is built: the whole locale takes localedef ten times as long. active() is false when
// localedef or the locale's source is missing.
class EuropeanLocale {
 public:
  EuropeanLocale() {
    const QString name = QStringLiteral("de_DE.UTF-8");
    QProcess::execute(QStringLiteral("localedef"),
                      {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                       QStringLiteral("UTF-8"), folder.filePath(name)});
    previousPath = qgetenv("LOCPATH");
    hadPath = qEnvironmentVariableIsSet("LOCPATH");
    qputenv("LOCPATH", QFile::encodeName(folder.path()));
    active_ = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  }
  ~EuropeanLocale() {
    std::setlocale(LC_NUMERIC, "C");
    if (hadPath)
      qputenv("LOCPATH", previousPath);
    else
      qunsetenv("LOCPATH");
    QLocale::setDefault(previous);
  }
  EuropeanLocale(const EuropeanLocale &) = delete;
  EuropeanLocale &operator=(const EuropeanLocale &) = delete;

  bool active() const { return active_; }

 private:
  QTemporaryDir folder;
  QLocale previous;
  QByteArray previousPath;
  bool hadPath = false;
  bool active_ = false;
};
