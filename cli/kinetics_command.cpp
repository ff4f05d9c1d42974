#include <cstdio>

#include "analysis/occlusion_kinetics.h"
#include "cli/command_specs.h"
#include "cli/commands.h"
#include "cli/json_out.h"
#include "cli/record_arguments.h"

namespace {

void writeKinetics(JsonOut &out, int channel, const OcclusionKinetics &k) {
  out.raw("{").key("channel").number(channel);
  const std::pair<const char *, double> fields[] = {
      {"baseline", k.baseline}, {"desatSlope", k.desatSlope}, {"endOcclusion", k.endOcclusion},
      {"peak", k.peak},         {"peakTime", k.peakTime},     {"halfRecovery", k.halfRecovery},
      {"tau", k.tau},           {"amplitude", k.amplitude},   {"r2", k.r2}};
  for (const auto &[name, value] : fields) out.raw(",").key(name).measured(value);
  out.raw(",").key("reasons").raw("{");
  for (size_t i = 0; i < k.reasons.size(); ++i) {
    out.raw(i == 0 ? "" : ",").key(k.reasons[i].key).string(k.reasons[i].text);
  }
  out.raw("}}\n");
}

}  // namespace

// kelvra-cli kinetics FILE.csv --occlusion FROM_SEC,TO_SEC [--channel 1|2]: the occlusion and
// recovery kinetics on StO2 as JSON. Exit status 0; 2 when the file cannot be read; 1 for wrong
// arguments.
int runKinetics(const QStringList &args) {
  const cli::CommandLine line(cli::KineticsCommand, args);
  if (line.ended) return *line.ended;
  const auto parsed = parseRecordArguments(line, cli::KineticsCommand.usage);
  if (!parsed) return 1;
  const auto occlusion = parsed->value("--occlusion");
  const QStringList ends = occlusion ? occlusion->split(QLatin1Char(',')) : QStringList();
  if (ends.size() != 2) {
    std::fprintf(stderr, "kelvra-cli: --occlusion takes FROM_SEC,TO_SEC\n%s", cli::KineticsCommand.usage);
    return 1;
  }
  const auto from = parseSeconds(ends[0], "--occlusion");
  const auto to = parseSeconds(ends[1], "--occlusion");
  if (!from || !to) return 1;
  if (*from >= *to) {
    std::fputs("kelvra-cli: the occlusion must start before its release\n", stderr);
    return 1;
  }

  const auto record = loadRecord(parsed->path);
  if (!record) return 2;
  const int channel = parsed->channel == 0 ? 1 : parsed->channel;
  if (channel > std::clamp(record->store.ChannelCount, 1, 2)) {
    std::fprintf(stderr, "kelvra-cli: the file has no channel %d\n", channel);
    return 1;
  }
  const ChannelRows rows = channelRows(record->store, record->settings, channel - 1);
  if (pastRecord(rows, record->store.length(), *to)) {
    std::fputs("kelvra-cli: the occlusion ends after the record\n", stderr);
    return 1;
  }
  {
    JsonOut out;
    writeKinetics(out, channel, occlusionKinetics(rows, rows.rowAt(*from), rows.rowAt(*to)));
  }
  std::fflush(stdout);
  return 0;
}
