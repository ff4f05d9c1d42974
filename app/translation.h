#pragma once

#include <QString>

class QCoreApplication;
class QLocale;

// The interface language: `requested` (from --lang) when given, else "ja" on a Japanese system and
// "en" on any other, since English is the program's own language.
QString interfaceLanguage(const QString &requested, const QLocale &system);

// Installs the program's translation compiled into it, and Qt's own for its standard buttons when
// the system has it. English needs none. False when the program's translation is missing.
bool installTranslation(QCoreApplication &app, const QString &language);
