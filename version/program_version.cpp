/*
 * Joins the version and a non-empty git revision into one line.
 */
#include "version/program_version.h"

#include "kelvra_revision.h"

QString versionLine() {
  QString line = QStringLiteral("kelvra " KELVRA_VERSION);
  // sizeof counts the terminating null, so an empty literal gives 1.
  if (sizeof(KELVRA_REVISION) > 1) line += QStringLiteral(" (git " KELVRA_REVISION ")");
  return line;
}
