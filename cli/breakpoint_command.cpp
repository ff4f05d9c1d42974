#include <cstdio>

#include "analysis/ramp_breakpoint.h"
#include "analysis/signal_quality.h"
#include "cli/command_specs.h"
#include "cli/commands.h"
#include "cli/json_out.h"
#include "cli/record_arguments.h"

// kelvra-cli breakpoint FILE.csv --from SEC --to SEC [--channel 1|2]: the breakpoint of a ramp on
// StO2 (two lines fitted by least squares, split where their squared errors are least) as JSON;
// rows flagged for motion or out of range are left out. Exit status 0; 2 when the file cannot be
// read; 1 for wrong arguments.
int runBreakpoint(const QStringList &args) {
  const cli::CommandLine line(cli::BreakpointCommand, args);
  if (line.ended) return *line.ended;
  const auto parsed = parseRecordArguments(line, cli::BreakpointCommand.usage);
  if (!parsed) return 1;
  const auto fromText = parsed->value("--from"), toText = parsed->value("--to");
  if (!fromText || !toText) {
    std::fprintf(stderr, "kelvra-cli: breakpoint needs --from and --to\n%s", cli::BreakpointCommand.usage);
    return 1;
  }
  const auto from = parseSeconds(*fromText, "--from");
  const auto to = parseSeconds(*toText, "--to");
  if (!from || !to) return 1;

  const auto record = loadRecord(parsed->path);
  if (!record) return 2;
  const std::optional<int> chosen = oneChannel(*parsed, record->store);
  if (!chosen) return 1;
  const int channel = *chosen;
  const ChannelRows rows = channelRows(record->store, record->settings, channel - 1);
  if (*from >= *to || pastRecord(rows, record->store.length(), *to)) {
    std::fputs("kelvra-cli: --from must be before --to and both inside the record\n", stderr);
    return 1;
  }
  const ChannelQuality quality = signalQuality(rows);
  const RampBreakpoint b = rampBreakpoint(quality.leavingOut(rows), {rows.rowAt(*from), rows.rowAt(*to)});
  {
    JsonOut out;
    out.raw("{").key("channel").number(channel);
    out.raw(",").key("breakpoint").measured(b.time);
    out.raw(",").key("slopeBefore").measured(b.slopeBefore);
    out.raw(",").key("slopeAfter").measured(b.slopeAfter);
    out.raw(",").key("r2").measured(b.r2);
    if (!b.reason.isEmpty()) out.raw(",").key("reason").string(b.reason);
    out.raw("}\n");
  }
  std::fflush(stdout);
  return 0;
}
