#include <cstdio>

#include "cli/commands.h"
#include "cli/option_values.h"
#include "cli/record_arguments.h"
#include "files/csv_reader.h"
#include "files/export_format.h"

namespace {

constexpr char Usage[] =
    "usage: kelvra-cli export IN.csv OUT.snirf|OUT.edf|OUT.bdf|OUT.fit [--subject ID] [--channel N]\n";

// Removes `--option VALUE` from `args` and returns VALUE; empty when the option is absent.
QString takeOption(QStringList &args, const QString &option) {
  const qsizetype at = args.indexOf(option);
  if (at < 0 || at + 1 >= args.size()) return {};
  const QString value = args[at + 1];
  args.remove(at, 2);
  return value;
}

}  // namespace

// kelvra-cli export IN.csv OUT [--subject ID] [--channel N]: reads a measurement file and writes it in
// the format of OUT's extension: SNIRF, EDF+, BDF+ or FIT (N: the sensor whose StO2 FIT carries).
// Exit status 0; 2 when IN cannot be opened or has a format, conversion or capacity error (OUT is not
// written); 1 for wrong arguments or when OUT cannot be written (an earlier OUT stays as it was).
int runExport(const QStringList &args) {
  ExportOptions options;
  QStringList files = args;
  options.subjectId = takeOption(files, QStringLiteral("--subject"));
  const QString channel = takeOption(files, QStringLiteral("--channel"));
  int sensor = 1;
  const bool channelOk = channel.isEmpty() || parseInt(channel, 1, 2, sensor);
  options.channel = sensor - 1;
  if (files.size() != 2 || files[0].startsWith(QLatin1Char('-')) || files[1].startsWith(QLatin1Char('-')) ||
      !exportFormatOf(files[1]) || !channelOk) {
    std::fputs(Usage, stderr);
    return 1;
  }
  LoadedRecord record;
  if (!readRecordFor("export", files[0], record).ok()) return 2;
  const Outcome written =
      writeExportFile(*exportFormatOf(files[1]), files[1], record.store, record.settings, options);
  if (!written.ok()) {
    std::fprintf(stderr, "kelvra-cli export: %s\n", qPrintable(written.message));
    return 1;
  }
  return 0;
}
