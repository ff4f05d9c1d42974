/*
 * Turns a command line into a file path, a channel and a list of valued options, and reads the
 * record from the path. Problems are printed to stderr here, so a caller that gets an empty result
 * only has to choose its exit status. Options other than --channel are kept without a check of
 * their names; a command looks them up afterwards by name.
 */
#include "cli/record_arguments.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/view_state.h"
#include "files/csv/csv_reader.h"

// The two lists run in parallel, so the index found in options picks the entry of values.
std::optional<QString> RecordArguments::value(const char *option) const {
  const qsizetype i = options.indexOf(QLatin1String(option));
  return i < 0 ? std::nullopt : std::optional<QString>(values[i]);
}

std::optional<RecordArguments> parseRecordArguments(const cli::CommandLine &line, const char *usage) {
  RecordArguments parsed;
  QString problem;
  for (const auto &[option, value] : line.options) {
    if (option == QLatin1String("--channel")) {
      // -1 marks a bad value, because 0 already means that no channel was given.
      parsed.channel = value == QLatin1String("1") ? 1 : value == QLatin1String("2") ? 2 : -1;
      if (parsed.channel < 0) problem = QStringLiteral("--channel takes 1 or 2");
    } else if (!parsed.options.contains(option)) {
      parsed.options << option;
      parsed.values << value;
    } else {
      problem = QStringLiteral("unknown or repeated option %1").arg(option);
    }
    // The first problem is the one reported; the checks after the loop run only while there is
    // none.
    if (!problem.isEmpty()) break;
  }
  if (problem.isEmpty() && !line.missingValue.isEmpty())
    problem = QStringLiteral("%1 needs a value").arg(line.missingValue);
  if (problem.isEmpty() && line.positional.size() > 1) problem = QStringLiteral("more than one file given");
  parsed.path = line.positional.value(0);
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

// A channel count of 0 is treated as 1, so channel 1 is accepted even for a record without
// channels.
std::optional<int> oneChannel(const RecordArguments &parsed, const Recording &store) {
  const int channel = parsed.channel == 0 ? 1 : parsed.channel;
  if (channel <= std::clamp(store.channelCount, 1, 2)) return channel;
  std::fprintf(stderr, "kelvra-cli: the file has no channel %d\n", channel);
  return std::nullopt;
}

bool pastRecord(const ChannelRows &rows, int length, double seconds) {
  // With 10 rows of 0.5 s the limit is 10.5 rows: 5.25 s is past the record, 5.2 s (10.4 rows) is
  // not.
  return seconds / rows.rowSeconds >= length + 0.5;
}

CsvReadResult readRecordFor(const char *command, const QString &path, LoadedRecord &record) {
  ViewState view;
  const CsvReadResult read = csv::readMeasurementCsvFile(path, record.store, record.settings, view);
  if (!read.ok()) std::fprintf(stderr, "kelvra-cli %s: %s\n", command, qPrintable(read.message));
  if (!read.sidecarProblem.isEmpty())
    std::fprintf(stderr, "kelvra-cli %s: %s\n", command, qPrintable(read.sidecarProblem));
  return read;
}

std::unique_ptr<LoadedRecord> loadRecord(const QString &path) {
  auto record = std::make_unique<LoadedRecord>();
  ViewState view;
  const CsvReadResult result = csv::readMeasurementCsvFile(path, record->store, record->settings, view);
  // A sidecar problem is only a notice: the record is still returned when the read itself is ok.
  if (!result.sidecarProblem.isEmpty())
    std::fprintf(stderr, "kelvra-cli: %s: %s\n", qPrintable(path), qPrintable(result.sidecarProblem));
  if (result.ok()) return record;
  std::fprintf(stderr, "kelvra-cli: %s: %s\n", qPrintable(path), qPrintable(result.message));
  return nullptr;
}
