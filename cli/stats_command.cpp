/*
 * Loads a record, settles which row intervals to measure and prints their statistics as one JSON
 * object. The intervals are chosen once, either from --from and --to or from the marks, and the
 * same rows are then measured for each channel printed. Arguments and range are checked before any
 * JSON is written, so a refused command leaves standard output without a half-written object.
 */
#include <cstdio>

#include "analysis/interval_stats.h"
#include "analysis/mark_picks.h"
#include "cli/command_specs.h"
#include "cli/commands.h"
#include "cli/json_out.h"
#include "cli/record_arguments.h"

namespace {

void writeSignal(JsonOut &out, const SignalStats &s) {
  out.raw("{").key("n").number(s.n);
  // The order here is the order of the keys in the output.
  const std::pair<const char *, double> fields[] = {
      {"mean", s.mean},       {"sd", s.sd},       {"min", s.min},   {"minTime", s.minTime}, {"max", s.max},
      {"maxTime", s.maxTime}, {"first", s.first}, {"last", s.last}, {"change", s.change}};
  for (const auto &[name, value] : fields) out.raw(",").key(name).measured(value);
  out.raw("}");
}

// A bounding mark's label, or null at the record's start or end.
void writeMark(JsonOut &out, const char *name, const QString &label) {
  out.raw(",").key(name);
  if (label.isEmpty())
    out.raw("null");
  else
    out.string(label);
}

// The times come from the rows held in `stats`, the mark labels from `interval`; both must
// describe the same interval.
void writeInterval(JsonOut &out, const ChannelRows &channel, const MarkInterval &interval,
                   const IntervalStats &stats) {
  out.raw("{").key("from").measured(channel.time(stats.rows.from));
  out.raw(",").key("to").measured(channel.time(stats.rows.to));
  writeMark(out, "fromMark", interval.from);
  writeMark(out, "toMark", interval.to);
  for (int i = 0; i < SignalCount; ++i) {
    out.raw(",").key(SignalNames[i]);
    writeSignal(out, stats.signal[i]);
  }
  out.raw("}");
}

}  // namespace

// kelvra-cli stats FILE.csv [--channel 1|2] [--from SEC --to SEC]: statistics of every interval
// between marks, or of the one interval given, per channel, as JSON; each interval names the labels of
// the marks at its ends. Exit status 0; 2 when the file
// cannot be read; 1 for wrong arguments.
int runStats(const QStringList &args) {
  const cli::CommandLine line(cli::StatsCommand, args);
  if (line.ended) return *line.ended;
  const auto parsed = parseRecordArguments(line, cli::StatsCommand.usage);
  if (!parsed) return 1;
  // `from` starts at 0, so it is empty only after a failed parse and can be tested later. `to` is
  // empty when not given as well, so its failure must be caught right after parsing.
  std::optional<double> from = 0.0, to;
  if (const auto v = parsed->value("--from")) from = parseSeconds(*v, "--from");
  if (const auto v = parsed->value("--to")) {
    to = parseSeconds(*v, "--to");
    if (!to) return 1;
  }
  if (!from) return 1;

  const auto record = loadRecord(parsed->path);
  if (!record) return 2;
  const Recording &store = record->store;
  // A stored count of 0 is treated as one channel, and more than two as two.
  const int channels = std::clamp(store.channelCount, 1, 2);
  if (parsed->channel > channels) {
    std::fprintf(stderr, "kelvra-cli: the file has no channel %d\n", parsed->channel);
    return 1;
  }

  // Channel 0 supplies the time scale that turns the given seconds into rows for both channels.
  const ChannelRows timing = channelRows(store, record->settings, 0);
  std::vector<MarkInterval> intervals;
  if (parsed->value("--from") || parsed->value("--to")) {
    const std::pair<const char *, std::optional<double>> ends[] = {{"--from", from}, {"--to", to}};
    for (const auto &[option, seconds] : ends) {
      // An end that was not given is skipped, since the message below needs the option's text.
      if (!seconds || !parsed->value(option) || !pastRecord(timing, store.length(), *seconds)) continue;
      std::fprintf(stderr, "kelvra-cli: %s %s lies beyond the record's end (%s s)\n", option,
                   qPrintable(*parsed->value(option)),
                   qPrintable(QString::number(timing.time(store.length()))));
      return 1;
    }
    const int first = timing.rowAt(*from);
    // Without --to the interval runs to length(), one past the last row.
    const int last = to ? timing.rowAt(*to) : store.length();
    // Two different times can fall on the same row, which would leave no rows to measure.
    if (first >= last) {
      std::fputs("kelvra-cli: --from must be before --to and inside the record\n", stderr);
      return 1;
    }
    const std::vector<MarkRow> marks = mark_picks::markRows(store);
    intervals.push_back({{first, last}, mark_picks::labelAt(marks, first), mark_picks::labelAt(marks, last)});
  } else {
    intervals = mark_picks::markIntervals(store);
  }

  {
    JsonOut out;
    out.raw("{").key("channels").raw("[");
    for (int ch = 0; ch < channels; ++ch) {
      // Channel 0 in the arguments means both; otherwise the number counts from 1, so --channel 2
      // selects ch 1.
      if (parsed->channel != 0 && parsed->channel != ch + 1) continue;
      const ChannelRows channel = channelRows(store, record->settings, ch);
      // The comma belongs only before a second object. With --channel 2 the object at ch 1 is the
      // first one printed and gets none.
      out.raw(parsed->channel != 0 || ch == 0 ? "{" : ",{").key("channel").number(ch + 1);
      out.raw(",").key("intervals").raw("[");
      for (size_t i = 0; i < intervals.size(); ++i) {
        if (i > 0) out.raw(",");
        writeInterval(out, channel, intervals[i], intervalStats(channel, intervals[i].rows));
      }
      out.raw("]}");
    }
    // The block ends here so that `out` is destroyed before stdout is flushed.
    out.raw("]}\n");
  }
  std::fflush(stdout);
  return 0;
}
