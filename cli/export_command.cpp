#include <cstdio>

#include "cli/command_specs.h"
#include "cli/commands.h"
#include "cli/record_arguments.h"
#include "files/csv/csv_reader.h"
#include "files/snirf_library.h"

// kelvra-cli export IN.csv OUT.snirf [--subject ID]: reads a measurement file and writes it as SNIRF.
// Exit status 0; 2 when IN cannot be opened or has a format, conversion or capacity error (OUT is not
// written); 1 for wrong arguments or when OUT cannot be written (an earlier OUT stays as it was).
int runExport(const QStringList &args) {
  const cli::CommandLine line(cli::ExportCommand, args);
  if (line.ended) return *line.ended;
  const QStringList &files = line.positional;
  if (!line.missingValue.isEmpty() || line.options.size() > 1 || files.size() != 2 ||
      files[0].startsWith(QLatin1Char('-')) || files[1].startsWith(QLatin1Char('-'))) {
    std::fputs(cli::ExportCommand.usage, stderr);
    return 1;
  }
  SnirfOptions options;
  if (!line.options.isEmpty()) options.subjectId = line.options[0].value;
  LoadedRecord record;
  if (!readRecordFor("export", files[0], record).ok()) return 2;
  const SnirfWriteResult written =
      snirf::writeSnirfFileOnDemand(files[1], record.store, record.settings, options);
  if (!written.ok()) {
    std::fprintf(stderr, "kelvra-cli export: %s\n", qPrintable(written.message));
    return 1;
  }
  return 0;
}
