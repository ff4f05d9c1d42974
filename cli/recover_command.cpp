#include <cstdio>

#include "cli/commands.h"
#include "files/csv_writer.h"
#include "files/journal_load.h"

namespace {

int fail(const QString &message, int status) {
  std::fprintf(stderr, "kelvra-cli recover: %s\n", qPrintable(message));
  return status;
}

}  // namespace

int runRecover(const QStringList &args) {
  QString journalPath, out;
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (args[i] == "--out" && i + 1 < args.size()) {
      out = args[++i];
    } else if (journalPath.isEmpty() && !args[i].startsWith(u'-')) {
      journalPath = args[i];
    } else {
      journalPath.clear();
      break;
    }
  }
  if (journalPath.isEmpty() || out.isEmpty())
    return fail(QStringLiteral("usage: kelvra-cli recover JOURNAL --out OUT.csv"), 2);

  Recording store;
  AcquisitionSettings settings;
  const JournalLoad load = loadJournal(journalPath, store, settings);
  if (!load.ok()) return fail(QStringLiteral("%1: %2").arg(journalPath, load.message), 2);
  const CsvWriteResult written = writeMeasurementCsvFile(out, store, settings);
  if (!written.ok()) return fail(written.message, 1);
  std::fprintf(stdout, "%s%s, written to %s\n", qPrintable(recoveredText(load.read)),
               load.read.finished ? "" : " (the recording was not finished)", qPrintable(out));
  if (load.read.headerAssumed) std::fprintf(stdout, "%s\n", qPrintable(assumedSettingsText(load.read)));
  return 0;
}
