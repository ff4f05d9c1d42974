/*
 * Reads one measurement file and prints its header values, event lists and, on request, every
 * sample as a single JSON object. The arguments are checked first, then the reader fills a store
 * and settings that writeInfo turns into text without changing them. The object is printed even
 * when reading failed: the error goes into the JSON and the exit status is chosen afterwards from
 * the same result. The helpers append to one shared JsonOut, so the order of their calls is the
 * order of the output.
 */
#include <QFile>
#include <cstdio>

#include "cli/command_specs.h"
#include "cli/commands.h"
#include "cli/json_out.h"
#include "data/date_time.h"
#include "files/csv/csv_reader.h"

namespace {

QString timeText(DateTime value) {
  return formatDateTime(QStringLiteral("yyyy/mm/dd hh:nn:ss"), value);
}

// Begins with a comma, so the object must already hold a member. The callback has to emit exactly
// one JSON value per call: counts 120 and 80 give ,"dataCount":[120,80].
template <typename T, typename Write>
void pair(JsonOut &out, const char *name, const T (&values)[2], Write write) {
  out.raw(",").key(name).raw("[");
  write(values[0]);
  out.raw(",");
  write(values[1]);
  out.raw("]");
}

// A sample is a bare array of 14 values known by position alone, so reordering or inserting one
// changes the format for whoever parses it.
void writeRecord(JsonOut &out, const Sample &s) {
  out.raw("[").number(s.index).raw(",").number(int{s.seq}).raw(",").number(int{s.status});
  // Kept as float so that the shortest digits that restore a float are printed: 0.1f comes out as
  // 0.1, where a double would show its rounding tail. A value that is not finite becomes null.
  const float values[] = {s.vbat,   s.oxhb,   s.dxhb,   s.tohb,   s.sto2,  s.acc[0],
                          s.acc[1], s.acc[2], s.gyr[0], s.gyr[1], s.gyr[2]};
  for (const float v : values) out.raw(",").number(v);
  out.raw("]");
}

void writeInfo(JsonOut &out, const CsvReadResult &result, const Recording &store,
               const AcquisitionSettings &settings, bool records) {
  out.raw("{").key("error");
  if (result.ok())
    out.raw("null");
  else
    out.string(result.message);
  if (result.stopped.line > 0) {
    out.raw(",").key("stopped").raw("{").key("line").number(result.stopped.line);
    out.raw(",").key("reason").string(result.stopped.reason).raw("}");
  }
  out.raw(",").key("channelCount").number(store.channelCount);
  out.raw(",").key("dataLength").number(store.length());
  const int counts[2] = {store.count(0), store.count(1)};
  pair(out, "dataCount", counts, [&](int v) { out.number(v); });
  out.raw(",").key("rateIndex").number(settings.rateIndex);
  out.raw(",").key("accRange").number(settings.accRange);
  out.raw(",").key("gyroRange").number(settings.gyroRange);
  pair(out, "fatThick", settings.fatThick, [&](double v) { out.number(v); });
  pair(out, "dataSerial", store.dataSerial, [&](const QString &v) { out.string(v); });
  pair(out, "dataId", store.dataId, [&](const QString &v) { out.string(v); });
  pair(out, "startTime", store.startTime, [&](DateTime v) { out.string(timeText(v)); });
  pair(out, "lastTime", store.lastTime, [&](DateTime v) { out.string(timeText(v)); });
  out.raw(",").key("events").raw("[");
  for (int list = 0; list < 3; ++list) {
    out.raw(list == 0 ? "[" : ",[");
    // Each list ends at a -1, which is not printed: 5, 9, -1 gives [5,9], and a list starting with
    // -1 gives [].
    for (int i = 0; store.eventList(list)[i] != -1; ++i)
      out.raw(i == 0 ? "" : ",").number(store.eventList(list)[i]);
    out.raw("]");
  }
  out.raw("]");
  if (records) {
    out.raw(",").key("records").raw("[");
    // The cap bounds the indexing below; dataLength above still reports the uncapped length. Both
    // channels run to this same length, whatever their own dataCount.
    const int length = std::min(store.length(), MaxSamples);
    for (int c = 0; c < std::min(store.channelCount, 2); ++c) {
      out.raw(c == 0 ? "[" : ",[");
      for (int i = 0; i < length; ++i) {
        if (i > 0) out.raw(",");
        writeRecord(out, store.samples(c)[i]);
      }
      out.raw("]");
    }
    out.raw("]");
  }
  out.raw("}\n");
}

}  // namespace

// kelvra-cli info FILE.csv [--records]: the file as the program would read it, as one JSON object;
// "stopped" says where and why the rows ended before the end of the file.
// Exit status 0; 2 after a format, conversion or capacity error; 3 when the file cannot be opened;
// 1 for wrong arguments.
int runInfo(const QStringList &args) {
  const cli::CommandLine line(cli::InfoCommand, args);
  if (line.ended) return *line.ended;
  if (line.positional.size() != 1 || line.positional[0].isEmpty()) {
    std::fputs(cli::InfoCommand.usage, stderr);
    return 1;
  }
  const QString &path = line.positional[0];
  const bool records = line.count("records") > 0;

  Recording store;
  AcquisitionSettings settings;
  ViewState view;
  const CsvReadResult result = csv::readMeasurementCsvFile(path, store, settings, view);
  {
    // The block ends JsonOut's life before the fflush below, since its destructor hands the
    // remaining text to stdout.
    JsonOut out;
    writeInfo(out, result, store, settings, records);
  }
  std::fflush(stdout);
  switch (result.error) {
    case CsvReadError::None:
      return 0;
    case CsvReadError::CannotOpen:
      return 3;
    default:
      return 2;
  }
}
