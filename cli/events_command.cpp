#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cli/command_specs.h"
#include "cli/commands.h"
#include "cli/json_out.h"
#include "cli/record_arguments.h"
#include "files/csv/csv_writer.h"

namespace {

// The options whose second value follows their first on the command line ("--add ONSET LABEL"): the
// second is taken out before the parser sees it, so that a label may begin with a dash.
constexpr const char *PairedOptions[] = {"--add", "--label", "--move"};

struct EventsEdit {
  QString option;  // one of PairedOptions or "--delete"; empty for a listing
  QString first;
  QString second;
  std::optional<double> duration;
  std::optional<int> channel;
};

// The arguments without the paired options' second values, which go to `seconds` in the order given.
QStringList takeSecondValues(const QStringList &args, QStringList &seconds, QString &missing) {
  QStringList rest;
  for (qsizetype i = 0; i < args.size(); ++i) {
    rest << args[i];
    const auto paired =
        std::find_if(std::begin(PairedOptions), std::end(PairedOptions), [&](const char *option) {
          return args[i] == QLatin1String(option) || args[i].startsWith(QLatin1String(option) + u'=');
        });
    if (paired == std::end(PairedOptions)) continue;
    // "--add ONSET LABEL" or "--add=ONSET LABEL".
    if (!args[i].contains(u'=') && ++i < args.size()) rest << args[i];
    if (i + 1 >= args.size()) {
      missing = QLatin1String(*paired);
      break;
    }
    seconds << args[++i];
  }
  return rest;
}

void fail(const char *problem) {
  std::fprintf(stderr, "kelvra-cli events: %s\n%s", problem, cli::EventsCommand.usage);
}

std::optional<EventsEdit> parseEdit(const cli::CommandLine &line, const QStringList &seconds) {
  EventsEdit edit;
  qsizetype paired = 0;
  for (const auto &[option, value] : line.options) {
    if (option == QLatin1String("--duration") || option == QLatin1String("--channel")) {
      bool ok = false;
      if (option == QLatin1String("--duration")) {
        const double d = value.toDouble(&ok);
        if (!ok || !std::isfinite(d) || d < 0) {
          fail("--duration takes seconds, 0 or more");
          return std::nullopt;
        }
        edit.duration = d;
      } else {
        const int c = value.toInt(&ok);
        if (!ok || c < 0 || c > 2) {
          fail("--channel takes 0 (both), 1 or 2");
          return std::nullopt;
        }
        edit.channel = c;
      }
      continue;
    }
    if (option == QLatin1String("--partial")) continue;
    if (!edit.option.isEmpty()) {
      fail("one edit at a time");
      return std::nullopt;
    }
    edit.option = option;
    edit.first = value;
    if (option != QLatin1String("--delete")) edit.second = seconds.value(paired++);
  }
  if ((edit.duration || edit.channel) && edit.option != QLatin1String("--add")) {
    fail("--duration and --channel go with --add");
    return std::nullopt;
  }
  return edit;
}

// "N" of the listed marks, from 1; prints the problem when there is no such mark.
std::optional<size_t> markNumber(const QString &text, const std::vector<Mark> &marks) {
  bool ok = false;
  const int n = text.toInt(&ok);
  if (ok && n >= 1 && static_cast<size_t>(n) <= marks.size()) return static_cast<size_t>(n - 1);
  std::fprintf(stderr, "kelvra-cli events: there is no mark %s (the record has %zu)\n", qPrintable(text),
               marks.size());
  return std::nullopt;
}

// The row of the sample nearest to `text` seconds; prints the problem when it lies outside the record.
std::optional<int> rowAt(const QString &text, const LoadedRecord &record) {
  const auto seconds = parseSeconds(text, "the onset");
  if (!seconds) return std::nullopt;
  const ChannelRows timing = channelRows(record.store, record.settings, 0);
  if (!pastRecord(timing, record.store.length() - 1, *seconds)) return timing.rowAt(*seconds);
  std::fprintf(stderr, "kelvra-cli events: %s s lies beyond the record's last sample (%s s)\n",
               qPrintable(text), qPrintable(QString::number(timing.time(record.store.length() - 1))));
  return std::nullopt;
}

// The edit on the store; prints the problem and returns false when it cannot be made.
bool applyEdit(const EventsEdit &edit, LoadedRecord &record) {
  Recording &store = record.store;
  const std::vector<Mark> marks = store.marks();
  if (edit.option == QLatin1String("--add")) {
    const auto row = rowAt(edit.first, record);
    if (!row) return false;
    const int channel = edit.channel.value_or(0);
    if (channel > std::clamp(store.channelCount, 1, 2)) {
      std::fprintf(stderr, "kelvra-cli events: the file has no channel %d\n", channel);
      return false;
    }
    if (!store.addOperatorMark(*row, {edit.second, edit.duration.value_or(0), channel})) {
      std::fprintf(stderr, "kelvra-cli events: the sample at %s s has an operator's mark already\n",
                   qPrintable(edit.first));
      return false;
    }
    return true;
  }
  const auto n = markNumber(edit.first, marks);
  if (!n) return false;
  const Mark &mark = marks[*n];
  if (edit.option == QLatin1String("--label")) {
    MarkDetails details = mark.details;
    details.label = edit.second;
    return store.describeMark(mark.list, mark.row, details);
  }
  if (mark.source == MarkSource::Sensor) {
    std::fprintf(stderr,
                 "kelvra-cli events: mark %s is the sensor's: it can be labelled, not moved or deleted\n",
                 qPrintable(edit.first));
    return false;
  }
  if (edit.option == QLatin1String("--delete")) return store.deleteOperatorMark(mark.row);
  const auto row = rowAt(edit.second, record);
  if (!row) return false;
  if (*row != mark.row && !store.moveOperatorMark(mark.row, *row)) {
    std::fprintf(stderr, "kelvra-cli events: the sample at %s s has an operator's mark already\n",
                 qPrintable(edit.second));
    return false;
  }
  return true;
}

void writeMarks(const LoadedRecord &record) {
  const int interval = record.settings.interval();
  JsonOut out;
  out.raw("[");
  bool first = true;
  for (const Mark &m : record.store.marks()) {
    out.raw(first ? "{" : ",{").key("onset").number(static_cast<double>(m.row) * interval / 1000.0);
    out.raw(",").key("duration").number(m.details.duration);
    out.raw(",").key("label").string(m.details.label);
    out.raw(",").key("channel").number(m.details.channel);
    out.raw(",").key("source").string(
        QLatin1String(m.source == MarkSource::Operator ? "operator" : "sensor"));
    out.raw("}");
    first = false;
  }
  out.raw("]\n");
}

}  // namespace

// kelvra-cli events FILE.csv [--add ONSET LABEL [--duration S] [--channel N] | --label N LABEL |
// --delete N | --move N ONSET]: the record's marks as a JSON array sorted by onset; an edit writes the
// file and its marks' sidecar first. Exit status 0; 2 when the file does not read whole; 3 when it cannot
// be opened; 4 when it cannot be written (it and its sidecar stay as they were); 1 for wrong arguments
// and edits the record does not allow.
int runEvents(const QStringList &args) {
  QStringList seconds;
  QString missing;
  const QStringList rest = takeSecondValues(args, seconds, missing);
  const cli::CommandLine line(cli::EventsCommand, rest);
  if (line.ended) return *line.ended;
  if (!missing.isEmpty() || !line.missingValue.isEmpty()) {
    fail(qPrintable(
        QStringLiteral("%1 needs its values").arg(missing.isEmpty() ? line.missingValue : missing)));
    return 1;
  }
  if (line.positional.size() != 1 || line.positional[0].isEmpty()) {
    fail(line.positional.isEmpty() ? "no file given" : "more than one file given");
    return 1;
  }
  const auto edit = parseEdit(line, seconds);
  if (!edit) return 1;
  const QString &path = line.positional[0];
  LoadedRecord record;
  const CsvReadResult read = readRecordFor("events", path, record);
  if (!read.ok()) return read.error == CsvReadError::CannotOpen ? 3 : 2;
  // A listing shows the marks of the rows read; writing back only those rows would delete the rest of
  // the file.
  const bool partial = edit->option.isEmpty() || line.count("partial") > 0;
  if (refusedPartialRead("events", path, read, record.store.length(), partial)) return 1;
  if (!edit->option.isEmpty()) {
    if (!applyEdit(*edit, record)) return 1;
    const CsvWriteResult written = csv::writeMeasurementCsvFile(path, record.store, record.settings);
    if (!written.ok()) {
      std::fprintf(stderr, "kelvra-cli events: %s\n", qPrintable(written.message));
      return 4;
    }
  }
  writeMarks(record);
  std::fflush(stdout);
  return 0;
}
