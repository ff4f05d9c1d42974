/*
 * Picks a language code and loads the translators for it, which the application object then owns.
 */
#include "app/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString interfaceLanguage(const QString &requested, const QLocale &system) {
  if (!requested.isEmpty()) return requested;
  return system.language() == QLocale::Japanese ? QStringLiteral("ja") : QStringLiteral("en");
}

bool installTranslation(QCoreApplication &app, const QString &language) {
  if (language == QStringLiteral("en")) return true;
  auto *qt = new QTranslator(&app);
  // A missing Qt catalogue is no failure: Qt's own texts then stay untranslated, and the result
  // depends on the program's catalogue alone.
  if (qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qt);
  auto *own = new QTranslator(&app);
  return own->load(QStringLiteral(":/i18n/kelvra_") + language) && QCoreApplication::installTranslator(own);
}
