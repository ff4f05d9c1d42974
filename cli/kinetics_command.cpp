/*
 * Computes the kinetics of one occlusion on one channel of a record and prints them as one JSON
 * object. The occlusion is given either by two times or by the labels of two marks, and both ways
 * end in the same OcclusionMarks. Arguments that can be judged without the record are checked
 * before it is loaded; the channel, labels and end time need the loaded record. Rows that the
 * quality check rejects are taken out before the analysis, and the write functions then only
 * format its result.
 */
#include <cstdio>

#include "analysis/interval_stats.h"
#include "analysis/mark_picks.h"
#include "analysis/occlusion_kinetics.h"
#include "analysis/signal_quality.h"
#include "cli/command_specs.h"
#include "cli/commands.h"
#include "cli/json_out.h"
#include "cli/record_arguments.h"

namespace {

// Writes the remarks as an object from key to text, {} when there are none. Equal keys would be
// written twice, as nothing merges them here.
void writeRemarks(JsonOut &out, const char *name, const std::vector<Remark> &remarks) {
  out.raw(",").key(name).raw("{");
  for (size_t i = 0; i < remarks.size(); ++i)
    out.raw(i == 0 ? "" : ",").key(remarks[i].key).string(remarks[i].text);
  out.raw("}");
}

// The measures StO2 and TOHb share, each after a comma.
void writeResponse(JsonOut &out, const OcclusionResponse &r) {
  const std::pair<const char *, double> fields[] = {{"upslope", r.upslope},
                                                    {"hyperaemia", r.hyperaemia},
                                                    {"timeToPeak", r.timeToPeak},
                                                    {"t95", r.t95},
                                                    {"hyperaemiaArea", r.hyperaemiaArea},
                                                    {"desaturationArea", r.desaturationArea},
                                                    {"baselineNoise", r.baselineNoise}};
  // Prints up to 7 significant digits, so 12.3456789 becomes 12.34568; a measure that is not
  // finite is written as null, so the key is always present.
  for (const auto &[name, value] : fields) out.raw(",").key(name).measured(value);
}

void writeKinetics(JsonOut &out, int channel, const OcclusionKinetics &k) {
  out.raw("{").key("channel").number(channel);
  const std::pair<const char *, double> fields[] = {
      {"baseline", k.baseline}, {"desatSlope", k.desatSlope}, {"endOcclusion", k.endOcclusion},
      {"peak", k.peak},         {"peakTime", k.peakTime},     {"halfRecovery", k.halfRecovery},
      {"tau", k.tau},           {"amplitude", k.amplitude},   {"r2", k.r2}};
  for (const auto &[name, value] : fields) out.raw(",").key(name).measured(value);
  // The StO2 measures go straight into the outer object, while those of TOHb get an object of
  // their own below, so the same key names do not collide.
  writeResponse(out, k);
  out.raw(",").key("leftOut").number(k.leftOut);
  writeRemarks(out, "reasons", k.reasons);
  writeRemarks(out, "notes", k.notes);
  out.raw(",").key("TOHb").raw("{").key("baseline").measured(k.tohb.baseline);
  out.raw(",").key("endOcclusion").measured(k.tohb.endOcclusion);
  writeResponse(out, k.tohb);
  writeRemarks(out, "reasons", k.tohb.reasons);
  writeRemarks(out, "notes", k.tohb.notes);
  // Closes the TOHb object and then the outer one.
  out.raw("}}\n");
}

}  // namespace

// kelvra-cli kinetics FILE.csv --occlusion FROM_SEC,TO_SEC | --from-mark LABEL --to-mark LABEL
// [--channel 1|2]: the occlusion and
// recovery kinetics on StO2, and the occlusion's measures on StO2 and TOHb, as JSON. The recovery
// runs to the next event; rows flagged for motion or out of range are left out. Exit status 0; 2 when the
// file cannot be read; 1 for wrong arguments.
int runKinetics(const QStringList &args) {
  const cli::CommandLine line(cli::KineticsCommand, args);
  if (line.ended) return *line.ended;
  const auto parsed = parseRecordArguments(line, cli::KineticsCommand.usage);
  if (!parsed) return 1;
  const auto occlusion = parsed->value("--occlusion");
  const auto occluded = parsed->value("--from-mark"), released = parsed->value("--to-mark");
  // One label is enough to choose this form, so that a lone --from-mark is refused below instead
  // of being ignored.
  const bool byLabels = occluded || released;
  const QStringList ends = occlusion ? occlusion->split(QLatin1Char(',')) : QStringList();
  // With labels, both must be there and --occlusion must not. Without them, the split must give
  // exactly two parts: "60,240" passes, while "60", "60,240,300" and a missing option are refused.
  if (byLabels ? (occlusion || !occluded || !released) : ends.size() != 2) {
    std::fprintf(stderr,
                 "kelvra-cli: --occlusion takes FROM_SEC,TO_SEC, or --from-mark and --to-mark take "
                 "the marks' labels\n%s",
                 cli::KineticsCommand.usage);
    return 1;
  }
  // These stay empty when labels are used; only the branch for times may dereference them.
  std::optional<double> from, to;
  if (!byLabels) {
    from = parseSeconds(ends[0], "--occlusion");
    to = parseSeconds(ends[1], "--occlusion");
    if (!from || !to) return 1;
    // Equal times are refused too, as the occlusion would have no length.
    if (*from >= *to) {
      std::fputs("kelvra-cli: the occlusion must start before its release\n", stderr);
      return 1;
    }
  }

  const auto record = loadRecord(parsed->path);
  if (!record) return 2;
  const std::optional<int> chosen = oneChannel(*parsed, record->store);
  if (!chosen) return 1;
  const int channel = *chosen;
  // The option counts channels from 1 and the store from 0: channel 2 reads index 1.
  const ChannelRows rows = channelRows(record->store, record->settings, channel - 1);
  std::optional<OcclusionMarks> marks;
  if (byLabels) {
    marks = mark_picks::occlusionByLabels(record->store, *occluded, *released);
    if (!marks) {
      std::fprintf(stderr, "kelvra-cli: the record has no mark \"%s\" followed by a mark \"%s\"\n",
                   qPrintable(*occluded), qPrintable(*released));
      return 1;
    }
  } else {
    // Only the release is tested, because the start is already known to be earlier.
    if (pastRecord(rows, record->store.length(), *to)) {
      std::fputs("kelvra-cli: the occlusion ends after the record\n", stderr);
      return 1;
    }
    const int releasedRow = rows.rowAt(*to);
    // Here the recovery's end must be worked out from the record's events, starting at the release
    // row; the label form gets all its marks from occlusionByLabels.
    marks = OcclusionMarks{rows.rowAt(*from), releasedRow,
                           recoveryEndRow(eventRows(record->store), releasedRow, record->store.length())};
  }
  const ChannelQuality quality = signalQuality(rows);
  {
    // The inner block destroys JsonOut, which writes out its text, before stdout is flushed.
    JsonOut out;
    writeKinetics(out, channel, occlusionKinetics(quality.leavingOut(rows), *marks));
  }
  std::fflush(stdout);
  return 0;
}
