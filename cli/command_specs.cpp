/*
 * Holds the texts and option tables that describe the commands. Each CommandSpec refers to its
 * command's Option array; CommandLine builds the parser from it, and helpText() and
 * completionLine() list the options in the array's order. -h and --help are left out of the arrays
 * because addOptions() adds them for each command. The ranges and defaults are wording for the
 * reader: the parser checks only names and whether a value is present, and the command does the
 * rest.
 */
#include "cli/command_specs.h"

namespace cli {

namespace {

// An option's value is a single argument handed on as text. The date and time of --start contain a
// space and need quotes in a shell, and T1[,T2] arrives as one string with its comma, for the
// command to split.
constexpr Option ReplayOptions[] = {
    {"out", "OUT.csv", "The measurement file written at the end."},
    {"start", "YYYY/MM/DD hh:nn:ss[.zzz]", "The clock at the capture's time 0 (default: now)."},
    {"mode", "realtime|check|upload", "What the capture is (default realtime)."},
    {"channels", "1|2", "Sensors in the measurement (default 1)."},
    {"rate", "N", "Rate index 0..5 (default 0: 0.05 s)."},
    {"acc", "N", "Accelerometer range index 0..3 (default 0)."},
    {"gyro", "N", "Gyroscope range index 0..4 (default 0)."},
    {"thick", "T1[,T2]", "Thickness per channel in tenths of a mm (default 30)."},
    {"id", "ID1[,ID2]", "The sensors' identifiers (two channels need two)."},
    {"auto-off", "0|10|30|60", "The sensors take the power-off time, in minutes."},
};

// A nullptr value makes --low-battery a switch, so "--low-battery=1" is refused while parsing. The
// colon forms are single strings to the parser. NG adds up bits: 5 is 1 + 4, that is NG1 and NG3.
constexpr Option SimulateOptions[] = {
    {"out", "FILE", "The capture file (default: standard output)."},
    {"mode", "M", "realtime (default), check (\"CK\" samples) or upload (a stored log)."},
    {"seconds", "S", "Length of the measurement, or of the log for an upload (default 60)."},
    {"rate", "R", "Rate index 0..5 (default 0: 0.05 s)."},
    {"acc", "A", "Accelerometer range index 0..3 (default 0)."},
    {"gyro", "G", "Gyroscope range index 0..4 (default 0)."},
    {"thick", "T", "Thickness in tenths of a mm (default 30)."},
    {"channels", "1|2", "Sensors (default 1; an upload uses one)."},
    {"seed", "N", "Seed of the sensors' values and faults (default 1)."},
    {"protocol", "P",
     "resting (default: a resting arm) or occlusion (the demo's test: rest, an arterial occlusion, its "
     "release, a ramp, marked by the sensor; 900 s unless --seconds is given)."},
    {"fault-ch", "1|2", "Puts the faults on this channel only (default: on every channel)."},
    {"lose", "N", "N single packets lost, at places chosen by the seed."},
    {"repeat", "N", "N single packets sent twice, at places chosen by the seed."},
    {"restart-at", "SEC", "The sensor reboots: 2 s of packets lost, numbering restarts at 0."},
    {"silence", "FROM:TO", "No packets from FROM to TO seconds."},
    {"event-every", "SEC", "The sensor's event button pressed every SEC seconds."},
    {"low-battery", nullptr, "The battery reads 2.45 V."},
    {"error", "FROM:TO[:NG]", "Measurement error from FROM to TO seconds, NG bits 0..15 (NG1=1 .. NG4=8)."},
};

// An array even for one entry: the span in CommandSpec takes its length from the array, so another
// option needs no count changed elsewhere.
constexpr Option InfoOptions[] = {
    {"records", nullptr, "Adds every record of the channels in use."},
};

// Shared by convert, export, render and events, so a change here shows in the help of all four. It
// has to stand before the arrays that copy it.
constexpr Option PartialOption = {
    "partial", nullptr,
    "Writes the rows read when the file's rows end before its end (an empty line, a wrong field count)."};

constexpr Option ConvertOptions[] = {PartialOption};

// A default named in the help is not given to the parser. When --channel is omitted it is simply
// absent from CommandLine::options, and the command has to supply the 1 itself.
constexpr Option ExportOptions[] = {
    {"subject", "ID", "The subject's identifier in a SNIRF file."},
    {"channel", "1|2", "The sensor whose StO2 a FIT file carries (default 1)."},
    PartialOption,
};

// The second field is only a label for the value in the help. "--avg 9" therefore passes the
// parser despite "0..5", and the range is left to the command.
constexpr Option RenderOptions[] = {
    {"out", "IMAGE.png", "The image written."},
    {"size", "WxH", "The image's size in pixels, each 1 to 16384."},
    {"overview", nullptr, "Draws the whole record."},
    {"first", "N", "The first sample shown."},
    {"cursor", "N", "The cursor at sample N."},
    {"avg", "0..5", "The moving average, as the window's list."},
    {"scale", "0..4", "The amplification, as the window's list."},
    {"data", "0..2", "OXHb, DXHb or TOHb."},
    {"sensor", "0..2", "None, the accelerometer or the gyroscope."},
    {"channel", "1|2", "The highlighted channel."},
    PartialOption,
};

constexpr Option StatsOptions[] = {
    {"channel", "1|2", "Only this channel."},
    {"from", "SEC", "Start of the one interval, in seconds of the record."},
    {"to", "SEC", "End of the one interval (default: the record's end)."},
};

// The parser gives an option one value, so the second word of "ONSET LABEL", "N LABEL" or "N
// ONSET" becomes a positional argument. "events f.csv --add 12.5 rest" yields the option --add
// with 12.5 and the positionals f.csv and rest. The command has to put the pair together again.
constexpr Option EventsOptions[] = {
    {"add", "ONSET LABEL", "Adds an operator's mark at the sample nearest to ONSET seconds."},
    {"duration", "S", "The added mark's duration in seconds (default 0)."},
    {"channel", "0|1|2", "The added mark's sensor (default 0: both)."},
    {"label", "N LABEL", "Names mark N (from 1, in the listed order)."},
    {"delete", "N", "Deletes the operator's mark N."},
    {"move", "N ONSET", "Moves the operator's mark N to the sample nearest to ONSET seconds."},
    PartialOption,
};

// Nothing in a table can say that options exclude or need each other: --occlusion together with
// --from-mark gets through the parser, and sorting that out falls to the command. FROM_SEC,TO_SEC
// is one argument, as in "60,360".
constexpr Option KineticsOptions[] = {
    {"occlusion", "FROM_SEC,TO_SEC", "The occlusion, in seconds of the record."},
    {"from-mark", "LABEL", "Instead of --occlusion: the occlusion begins at the first mark so labelled."},
    {"to-mark", "LABEL", "With --from-mark: it ends at the next mark so labelled."},
    {"channel", "1|2", "The channel (default 1)."},
};

// The table cannot mark an option as required either. runBreakpoint() looks up both times itself
// and returns 1 when one is absent, or when --from is not before --to; an unknown option ends with
// 2 before that.
constexpr Option BreakpointOptions[] = {
    {"from", "SEC", "Start of the ramp, in seconds of the record."},
    {"to", "SEC", "End of the ramp, in seconds of the record."},
    {"channel", "1|2", "The channel (default 1)."},
};

constexpr Option QualityOptions[] = {
    {"channel", "1|2", "Only this channel."},
};

// Because this entry names a value, a bare "--out" at the end of the line is reported through
// CommandLine::missingValue instead of as a parse error.
constexpr Option RecoverOptions[] = {
    {"out", "OUT.csv", "The measurement file written."},
};

// Thickness counts tenths, so 10..110 stands for 1.0 to 11.0 mm. --simulate takes no value, while
// --seed does; makeCliPlatform() uses a seed only for simulated sensors.
constexpr Option RecordOptions[] = {
    {"out", "OUT.csv", "The measurement file saved at the end."},
    {"simulate", nullptr, "Records the demo's simulated sensors."},
    {"sensors", "ID1[,ID2]", "The paired sensors' serials (kelvra-cli scan lists them)."},
    {"channels", "1|2", "Sensors to record (default 1, or as many as --sensors names)."},
    {"rate", "R", "Rate index 0..5 (0.05 s .. 5 s)."},
    {"thick", "T1[,T2]", "Thickness in tenths of a mm (10..110)."},
    {"acc", "A", "Accelerometer range index 0..3."},
    {"gyro", "G", "Gyroscope range index 0..4."},
    {"seconds", "S", "Stops after S seconds (default: at Ctrl-C or SIGTERM)."},
    {"seed", "N", "Seed of the simulated sensors' values."},
    {"journal-dir", "DIR", "The journal's folder (default: Data of the working directory)."},
    {"feed", "PORT", "Serves the samples live on ws://127.0.0.1:PORT (0: a free port, told on stderr)."},
};

// Shows both kinds of option in the completion line, which comes out as "scan --help --seconds=
// --simulate".
constexpr Option ScanOptions[] = {
    {"seconds", "S", "How long to listen (default 5)."},
    {"simulate", nullptr, "Listens to the demo's simulated sensors."},
};

}  // namespace

// The fields are set by position, in the order CommandSpec declares them. `usage` and `about` must
// each end in a newline, since the error message and helpText() add none after them. A const
// object in a namespace is local to its source file unless already declared extern, so the include
// at the top is what lets other files use these specs.
const CommandSpec ReplayCommand{
    "replay", "replay CAPTURE --out OUT.csv [options]   decode a capture as the program would",
    "usage: kelvra-cli replay CAPTURE --out OUT.csv [--start \"YYYY/MM/DD hh:nn:ss[.zzz]\"] [--mode "
    "realtime|check|upload] [--channels 1|2] [--rate N] [--acc N] [--gyro N] [--thick T1[,T2]] [--id "
    "ID1[,ID2]] [--auto-off 0|10|30|60]\n",
    "Feeds a capture's notifications to the program's measurement as the sensors sent them, prints the\n"
    "commands sent to the sensors and saves the record to OUT.csv.\n",
    ReplayOptions};

// The line format is the one parseCaptureLine() reads: "50 1 0a0b" is a notification at 50 ms on
// channel 1 with the bytes 0x0A and 0x0B.
const CommandSpec SimulateCommand{
    "simulate", "simulate --out CAPTURE [options]         write a capture from simulated sensors",
    "usage: kelvra-cli simulate [--out CAPTURE] [options]\n",
    "Writes a capture of simulated sensors: one notification a line, \"<ms> <ch> <hex>\".\n",
    SimulateOptions};

// The run of spaces inside the overview text sets the column of the description, so a changed
// synopsis needs its padding adjusted by hand.
const CommandSpec InfoCommand{
    "info", "info FILE.csv [--records]                describe a measurement file as JSON",
    "usage: kelvra-cli info FILE.csv [--records]\n",
    "Describes the file as the program reads it, as one JSON object.\n", InfoOptions};

const CommandSpec ConvertCommand{
    "convert", "convert IN.csv OUT.csv                   read a file and write it again",
    "usage: kelvra-cli convert IN.csv OUT.csv [--partial]\n",
    "Reads a measurement file and writes it again with the program's writer.\n", ConvertOptions};

const CommandSpec ExportCommand{
    "export", "export IN.csv OUT.snirf|edf|fit [opts]   write a file as SNIRF, EDF+ or FIT",
    "usage: kelvra-cli export IN.csv OUT.snirf|OUT.edf|OUT.bdf|OUT.fit [--subject ID] [--channel 1|2] "
    "[--partial]\n",
    "Writes a measurement file as SNIRF, EDF+, BDF+ or FIT, as OUT's extension says.\n", ExportOptions};

// A parse error prints the usage without the option table. An option added to the array but not to
// this string would appear in the help and the completion, yet be absent from the usage shown with
// errors.
const CommandSpec RenderCommand{
    "render", "render FILE.csv --out IMAGE.png [opts]   draw a record with the chart code",
    "usage: kelvra-cli render FILE.csv --out IMAGE.png [--size WxH] [--overview] [--first N] [--cursor N] "
    "[--avg 0..5] [--scale 0..4] [--data 0..2] [--sensor 0..2] [--channel 1|2] [--partial]\n",
    "Draws the record as the window's chart does.\n", RenderOptions};

const CommandSpec StatsCommand{
    "stats", "stats FILE.csv [--channel N] [--from SEC --to SEC]   interval statistics as JSON",
    "usage: kelvra-cli stats FILE.csv [--channel 1|2] [--from SEC --to SEC]\n",
    "Statistics of every interval between marks (named by their labels), or of the one interval given,\n"
    "per channel, as JSON.\n",
    StatsOptions};

// The bars between the edits are only notation. CommandLine accepts several edits at once and
// lists them in the order given, so holding to one edit is up to the command.
const CommandSpec EventsCommand{
    "events", "events FILE.csv [edit]                   list or edit the marks as JSON",
    "usage: kelvra-cli events FILE.csv [--add ONSET LABEL [--duration S] [--channel 0|1|2] | --label N "
    "LABEL | --delete N | --move N ONSET] [--partial]\n",
    "Prints the record's marks as a JSON array sorted by onset. An edit writes the file and its marks'\n"
    "sidecar (FILE.events.tsv) first, both or neither; a sensor's mark can be labelled, not moved or\n"
    "deleted.\n",
    EventsOptions};

const CommandSpec KineticsCommand{
    "kinetics", "kinetics FILE.csv --occlusion FROM,TO [--channel N]  occlusion kinetics as JSON",
    "usage: kelvra-cli kinetics FILE.csv --occlusion FROM_SEC,TO_SEC | --from-mark LABEL --to-mark LABEL "
    "[--channel 1|2]\n",
    "The occlusion and recovery kinetics on StO2, and the occlusion's measures on StO2 and TOHb, as\n"
    "JSON. The recovery runs to the next event; samples flagged for motion or out of range are left out.\n",
    KineticsOptions};

// The JSON from runBreakpoint() carries the channel, the breakpoint's time, the slopes before and
// after it and r2; a "reason" key is added only when the fit returns a text for it.
const CommandSpec BreakpointCommand{
    "breakpoint", "breakpoint FILE.csv --from SEC --to SEC [--channel N]  a ramp's breakpoint as JSON",
    "usage: kelvra-cli breakpoint FILE.csv --from SEC --to SEC [--channel 1|2]\n",
    "Two straight lines fitted to StO2 between the times, split where their squared errors are least,\n"
    "as JSON; samples flagged for motion or out of range are left out.\n",
    BreakpointOptions};

const CommandSpec QualityCommand{
    "quality", "quality FILE.csv [--channel N]           flagged intervals and usable fraction as JSON",
    "usage: kelvra-cli quality FILE.csv [--channel 1|2]\n",
    "Per channel, the share of samples without a flag and the intervals flagged for motion, lost data,\n"
    "a flat signal or StO2 out of range, as JSON.\n",
    QualityOptions};

const CommandSpec RecoverCommand{
    "recover", "recover JOURNAL --out OUT.csv            write a recording journal's record as a CSV",
    "usage: kelvra-cli recover JOURNAL --out OUT.csv\n",
    "Writes the record a recording journal holds as a measurement file.\n", RecoverOptions};

// Ranges appear here as well as in RecordOptions, and the help prints both, so a changed limit has
// to be edited in each place.
const CommandSpec RecordCommand{
    "record", "record --out OUT.csv [options]           record sensors without a window",
    "usage: kelvra-cli record --out OUT.csv [--simulate] [--sensors ID1[,ID2]] [--channels 1|2]\n"
    "         [--rate R] [--thick T1[,T2]] [--acc A] [--gyro G] [--seconds S] [--seed N]\n"
    "         [--journal-dir DIR] [--feed PORT]\n",
    "Records one or two sensors without a window and saves OUT.csv at the end (after S seconds,\n"
    "or on Ctrl-C or SIGTERM). Prints \"elapsed hh:mm:ss, samples N1[,N2], lost L1[,L2]\" once a\n"
    "second. R: rate index 0..5 (0.05 s .. 5 s), T: thickness in tenths of a mm (10..110),\n"
    "A: 0..3, G: 0..4. --simulate records the demo's simulated sensors; N seeds their values.\n"
    "--feed serves the samples live on ws://127.0.0.1:PORT (0: a free port, told on stderr).\n",
    RecordOptions};

// `name` heads the completion line, stands in for the program's name when parsing, and appears in
// errors, as in "kelvra-cli scan: unknown option --foo".
const CommandSpec ScanCommand{
    "scan", "scan [--seconds S] [--simulate]          list the sensors heard, one JSON object a line",
    "usage: kelvra-cli scan [--seconds S] [--simulate]\n",
    "Lists the sensors heard during S seconds (default 5), one JSON object a line.\n", ScanOptions};

}  // namespace cli
