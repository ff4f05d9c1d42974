/*
 * Rebuilds a measurement CSV from a journal: the journal is loaded into a store and settings,
 * which are then written out. Exit status 2 stands for wrong arguments or a journal that cannot be
 * loaded, 1 for an output that cannot be written, and 0 for a written file, even when the
 * recording in the journal was not finished.
 */
#include <cstdio>

#include "cli/command_specs.h"
#include "cli/commands.h"
#include "files/csv/csv_writer.h"
#include "files/file_check.h"
#include "files/journal/journal_load.h"

namespace {

int fail(const QString &message, int status) {
  std::fprintf(stderr, "kelvra-cli recover: %s\n", qPrintable(message));
  return status;
}

}  // namespace

int runRecover(const QStringList &args) {
  const cli::CommandLine line(cli::RecoverCommand, args);
  if (line.ended) return *line.ended;
  // --out is the only option; the last one given counts.
  const QString out = line.options.isEmpty() ? QString() : line.options.last().value;
  const QString journalPath = line.positional.value(0);
  // A path with a leading dash is taken for a mistyped option, so the usage is shown.
  if (line.positional.size() != 1 || journalPath.isEmpty() || journalPath.startsWith(u'-') || out.isEmpty() ||
      !line.missingValue.isEmpty())
    return fail(QString::fromLatin1(cli::RecoverCommand.usage).trimmed(), 2);

  // Tested first, so a refused output ends the command before the journal is loaded.
  if (const Outcome refused = file_check::canWrite(out, {journalPath}); !refused.ok())
    return fail(refused.message, 1);
  Recording store;
  AcquisitionSettings settings;
  const JournalLoad load = journal::loadJournal(journalPath, store, settings);
  if (!load.ok()) return fail(QStringLiteral("%1: %2").arg(journalPath, load.message), 2);
  const CsvWriteResult written = csv::writeMeasurementCsvFile(out, store, settings);
  if (!written.ok()) return fail(written.message, 1);
  std::fprintf(stdout, "%s%s, written to %s\n", qPrintable(journal::recoveredText(load.read)),
               load.read.finished ? "" : " (the recording was not finished)", qPrintable(out));
  if (load.read.headerAssumed)
    std::fprintf(stdout, "%s\n", qPrintable(journal::assumedSettingsText(load.read)));
  return 0;
}
