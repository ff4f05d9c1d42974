#include <cstdio>

#include "cli/command_specs.h"
#include "cli/commands.h"
#include "cli/record_arguments.h"
#include "files/csv/csv_reader.h"
#include "files/csv/csv_writer.h"

// kelvra-cli convert IN.csv OUT.csv [--partial]: reads a measurement file and writes it again with
// the writer. Exit status 0; 2 when IN has a format, conversion or capacity error (OUT is not
// written); 3 when IN cannot be opened; 4 when OUT cannot be written (an earlier OUT stays as it
// was, and IN itself is never OUT); 1 for wrong arguments, and when IN's rows end before the end of
// the file without --partial (OUT is not written).
int runConvert(const QStringList &args) {
  const cli::CommandLine line(cli::ConvertCommand, args);
  if (line.ended) return *line.ended;
  const QStringList &files = line.positional;
  if (files.size() != 2) {
    std::fputs(cli::ConvertCommand.usage, stderr);
    return 1;
  }
  if (outputRefused("convert", files[0], files[1])) return 4;
  LoadedRecord record;
  const CsvReadResult read = readRecordFor("convert", files[0], record);
  if (!read.ok()) return read.error == CsvReadError::CannotOpen ? 3 : 2;
  if (refusedPartialRead("convert", files[0], read, record.store.length(), line.count("partial") > 0))
    return 1;
  const CsvWriteResult written = csv::writeMeasurementCsvFile(files[1], record.store, record.settings);
  if (!written.ok()) {
    std::fprintf(stderr, "kelvra-cli convert: %s\n", qPrintable(written.message));
    return 4;
  }
  return 0;
}
