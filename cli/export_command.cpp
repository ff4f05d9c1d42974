#include <cstdio>

#include "cli/command_specs.h"
#include "cli/commands.h"
#include "cli/option_values.h"
#include "cli/record_arguments.h"
#include "files/csv/csv_reader.h"
#include "files/export_format.h"

// kelvra-cli export IN.csv OUT [--subject ID] [--channel N] [--partial]: reads a measurement file and
// writes it in the format of OUT's extension: SNIRF, EDF+, BDF+ or FIT (N: the sensor whose StO2 FIT
// carries). Exit status 0; 2 when IN cannot be opened or has a format, conversion or capacity error
// (OUT is not written); 1 for wrong arguments, when OUT cannot be written (an earlier OUT stays as it
// was, and IN itself is never OUT) and when IN's rows end before the end of the file without
// --partial.
int runExport(const QStringList &args) {
  const cli::CommandLine line(cli::ExportCommand, args);
  if (line.ended) return *line.ended;
  const QStringList &files = line.positional;
  ExportOptions options;
  bool optionsOk = line.missingValue.isEmpty() && line.count("subject") <= 1 && line.count("channel") <= 1;
  for (const cli::GivenOption &option : line.options) {
    if (option.name == QLatin1String("--subject")) options.subjectId = option.value;
    if (option.name != QLatin1String("--channel")) continue;
    int sensor = 0;
    optionsOk = optionsOk && parseInt(option.value, 1, 2, sensor);
    options.channel = sensor - 1;
  }
  if (!optionsOk || files.size() != 2 || files[0].startsWith(QLatin1Char('-')) ||
      files[1].startsWith(QLatin1Char('-')) || !exports::formatOf(files[1])) {
    std::fputs(cli::ExportCommand.usage, stderr);
    return 1;
  }
  if (outputRefused("export", files[0], files[1])) return 1;
  LoadedRecord record;
  const CsvReadResult read = readRecordFor("export", files[0], record);
  if (!read.ok()) return 2;
  if (refusedPartialRead("export", files[0], read, record.store.length(), line.count("partial") > 0))
    return 1;
  const Outcome written =
      exports::writeFile(*exports::formatOf(files[1]), files[1], record.store, record.settings, options);
  if (!written.ok()) {
    std::fprintf(stderr, "kelvra-cli export: %s\n", qPrintable(written.message));
    return 1;
  }
  return 0;
}
