#include <cstdio>

#include "analysis/signal_quality.h"
#include "cli/command_specs.h"
#include "cli/commands.h"
#include "cli/json_out.h"
#include "cli/record_arguments.h"

// kelvra-cli quality FILE.csv [--channel 1|2]: per channel, the fraction of rows without a flag and
// the flagged intervals (from and to in s, the reason) as JSON. Exit status 0; 2 when the file
// cannot be read; 1 for wrong arguments.
int runQuality(const QStringList &args) {
  const cli::CommandLine line(cli::QualityCommand, args);
  if (line.ended) return *line.ended;
  const auto parsed = parseRecordArguments(line, cli::QualityCommand.usage);
  if (!parsed) return 1;
  const auto record = loadRecord(parsed->path);
  if (!record) return 2;
  const int channels = std::clamp(record->store.channelCount, 1, 2);
  if (parsed->channel > channels) {
    std::fprintf(stderr, "kelvra-cli: the file has no channel %d\n", parsed->channel);
    return 1;
  }
  {
    JsonOut out;
    out.raw("{").key("channels").raw("[");
    bool first = true;
    for (int ch = 0; ch < channels; ++ch) {
      if (parsed->channel != 0 && parsed->channel != ch + 1) continue;
      const ChannelRows rows = channelRows(record->store, record->settings, ch);
      const ChannelQuality quality = signalQuality(rows);
      out.raw(first ? "{" : ",{").key("channel").number(ch + 1);
      first = false;
      out.raw(",").key("usable").measured(quality.usable());
      out.raw(",").key("flagged").raw("[");
      for (size_t i = 0; i < quality.flagged.size(); ++i) {
        const FlaggedInterval &f = quality.flagged[i];
        out.raw(i == 0 ? "[" : ",[").measured(rows.time(f.from)).raw(",").measured(rows.time(f.to)).raw(",");
        out.string(QLatin1String(qualityFlagName(f.flag))).raw("]");
      }
      out.raw("]}");
    }
    out.raw("]}\n");
  }
  std::fflush(stdout);
  return 0;
}
