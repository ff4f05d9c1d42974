#include "cli/record_arguments.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/view_state.h"
#include "files/csv_reader.h"

std::optional<QString> RecordArguments::value(const char *option) const {
  const qsizetype i = options.indexOf(QLatin1String(option));
  return i < 0 ? std::nullopt : std::optional<QString>(values[i]);
}

std::optional<RecordArguments> parseRecordArguments(const QStringList &args, const QStringList &known,
                                                    const char *usage) {
  RecordArguments parsed;
  QString problem;
  for (qsizetype i = 0; i < args.size() && problem.isEmpty(); ++i) {
    const QString &arg = args[i];
    if (!arg.startsWith(QLatin1String("--"))) {
      if (parsed.path.isEmpty())
        parsed.path = arg;
      else
        problem = QStringLiteral("more than one file given");
    } else if (i + 1 >= args.size()) {
      problem = QStringLiteral("%1 needs a value").arg(arg);
    } else if (arg == QLatin1String("--channel")) {
      const QString &v = args[++i];
      parsed.channel = v == QLatin1String("1") ? 1 : v == QLatin1String("2") ? 2 : -1;
      if (parsed.channel < 0) problem = QStringLiteral("--channel takes 1 or 2");
    } else if (known.contains(arg) && !parsed.options.contains(arg)) {
      parsed.options << arg;
      parsed.values << args[++i];
    } else {
      problem = QStringLiteral("unknown or repeated option %1").arg(arg);
    }
  }
  if (problem.isEmpty() && parsed.path.isEmpty()) problem = QStringLiteral("no file given");
  if (!problem.isEmpty()) {
    std::fprintf(stderr, "kelvra-cli: %s\n%s", qPrintable(problem), usage);
    return std::nullopt;
  }
  return parsed;
}

std::optional<double> parseSeconds(const QString &text, const char *option) {
  bool ok = false;
  const double seconds = text.toDouble(&ok);
  if (ok && std::isfinite(seconds) && seconds >= 0) return seconds;
  std::fprintf(stderr, "kelvra-cli: %s takes seconds, not \"%s\"\n", option, qPrintable(text));
  return std::nullopt;
}

std::optional<int> oneChannel(const RecordArguments &parsed, const Recording &store) {
  const int channel = parsed.channel == 0 ? 1 : parsed.channel;
  if (channel <= std::clamp(store.ChannelCount, 1, 2)) return channel;
  std::fprintf(stderr, "kelvra-cli: the file has no channel %d\n", channel);
  return std::nullopt;
}

CsvReadResult readRecordFor(const char *command, const QString &path, LoadedRecord &record) {
  ViewState view;
  const CsvReadResult read = readMeasurementCsvFile(path, record.store, record.settings, view);
  if (!read.ok()) std::fprintf(stderr, "kelvra-cli %s: %s\n", command, qPrintable(read.message));
  return read;
}

std::unique_ptr<LoadedRecord> loadRecord(const QString &path) {
  auto record = std::make_unique<LoadedRecord>();
  ViewState view;
  const CsvReadResult result = readMeasurementCsvFile(path, record->store, record->settings, view);
  if (result.ok()) return record;
  std::fprintf(stderr, "kelvra-cli: %s: %s\n", qPrintable(path), qPrintable(result.message));
  return nullptr;
}
