#pragma once

#include <QString>

// Locales that write numbers with a decimal comma. A machine may have only the C locale, so the
// tests build these themselves.
inline constexpr const char *CommaLocales[] = {"de_DE.UTF-8", "fr_FR.UTF-8"};

// A folder holding the comma locales, built with localedef once per test program from the sources of
// the `locales` package, to be given as LOCPATH; empty when they could not be built.
QString commaLocalesPath();

// Sets LC_NUMERIC of this process to `locale` from commaLocalesPath() for its lifetime, and C again
// afterwards; `active` says whether the locale could be set.
class NumericLocale {
 public:
  explicit NumericLocale(const char *locale);
  ~NumericLocale();
  NumericLocale(const NumericLocale &) = delete;
  NumericLocale &operator=(const NumericLocale &) = delete;

  bool active = false;
};
