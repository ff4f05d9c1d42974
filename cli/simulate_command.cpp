/*
 * Turns the command line into a CapturePlan and writes the simulated capture as text, to a file or
 * to standard output. The options are read first, then the checks that depend on several of them,
 * and only then is the output opened, so a bad command line never truncates an existing file. Two
 * "#" lines come first, followed by one line for each CaptureLine that simulateCapture passes to
 * the callback. The exit status is 2 for bad arguments and 1 when the output cannot be opened or
 * written.
 */
#include <QFile>
#include <QTextStream>
#include <cstdio>

#include "cli/command_specs.h"
#include "cli/commands.h"
#include "cli/option_values.h"
#include "sim/simulated_capture.h"

namespace {

// Returns the exit status, so a caller can report and leave in one statement.
int fail(const QString &message) {
  std::fprintf(stderr, "kelvra-cli simulate: %s\n%s", qPrintable(message),
               qPrintable(cli::helpText(cli::SimulateCommand)));
  return 2;
}

// Both limits are allowed. "nan" fails because its comparisons are false, and "inf" fails at the
// upper limit. `value` is overwritten even when the answer is false.
bool readNumber(const QString &text, double low, double high, double &value) {
  bool ok = false;
  value = text.toDouble(&ok);
  return ok && value >= low && value <= high;
}

// "FROM:TO" or, with `bits`, "FROM:TO[:BITS]"; seconds, FROM below TO.
bool readRange(const QString &text, double &from, double &to, uint16_t *bits = nullptr) {
  const QStringList parts = text.split(u':');
  // A third part is accepted only when the caller passes `bits`: "10:20:3" is good for --error but
  // not for --silence.
  if (parts.size() < 2 || parts.size() > (bits ? 3 : 2)) return false;
  if (!readNumber(parts[0], 0, 1e7, from) || !readNumber(parts[1], 0, 1e7, to) || to <= from) return false;
  if (bits && parts.size() == 3) {
    int value = 0;
    if (!parseInt(parts[2], 0, 15, value)) return false;
    *bits = static_cast<uint16_t>(value);
  }
  return true;
}

QString commentOf(const QStringList &args) {
  return args.join(u' ');
}

}  // namespace

int runSimulate(const QStringList &args) {
  const cli::CommandLine line(cli::SimulateCommand, args);
  if (line.ended) return *line.ended;
  CapturePlan plan;
  QString outPath;
  bool secondsGiven = false;
  for (const auto &[option, value] : line.options) {
    // This option is a plain switch, so it skips the value handling below.
    if (option == "--low-battery") {
      plan.lowBattery = true;
      continue;
    }
    bool ok = true;
    if (option == "--out") {
      outPath = value;
    } else if (option == "--mode") {
      if (value == "realtime")
        plan.mode = CapturePlan::RealTime;
      else if (value == "check")
        plan.mode = CapturePlan::Check;
      else if (value == "upload")
        plan.mode = CapturePlan::Upload;
      else
        ok = false;
    } else if (option == "--seconds") {
      ok = readNumber(value, 0.001, 1e7, plan.seconds);
      secondsGiven = true;
    } else if (option == "--protocol") {
      if (value == "resting")
        plan.protocol = SignalProtocol::RestingArm;
      else if (value == "occlusion")
        plan.protocol = SignalProtocol::OcclusionTest;
      else
        ok = false;
    } else if (option == "--rate") {
      // The upper limit matters beyond this check: rateIndex later picks the entry of
      // RateInterval.
      ok = parseInt(value, 0, RateCount - 1, plan.rateIndex);
    } else if (option == "--acc") {
      ok = parseInt(value, 0, AccRangeCount - 1, plan.accRange);
    } else if (option == "--gyro") {
      ok = parseInt(value, 0, GyroRangeCount - 1, plan.gyroRange);
    } else if (option == "--thick") {
      ok = parseInt(value, 0, 999, plan.thickness);
    } else if (option == "--channels") {
      ok = parseInt(value, 1, 2, plan.channels);
    } else if (option == "--seed") {
      // Read as 64 bits and then limited, so 4294967296 is refused instead of wrapping to seed 0.
      const qulonglong seed = value.toULongLong(&ok);
      ok = ok && seed <= 0xFFFFFFFFu;
      plan.seed = static_cast<uint32_t>(seed);
    } else if (option == "--fault-ch") {
      ok = parseInt(value, 1, 2, plan.faultChannel);
    } else if (option == "--lose") {
      ok = parseInt(value, 0, 1000000, plan.lose);
    } else if (option == "--repeat") {
      ok = parseInt(value, 0, 1000000, plan.repeat);
    } else if (option == "--restart-at") {
      ok = readNumber(value, 0, 1e7, plan.restartAt);
    } else if (option == "--silence") {
      ok = readRange(value, plan.silenceFrom, plan.silenceTo);
    } else if (option == "--event-every") {
      ok = readNumber(value, 0.001, 1e7, plan.eventEvery);
    } else if (option == "--error") {
      // readRange leaves the bits alone when the third part is absent; clearing them keeps those
      // of an earlier --error from staying.
      plan.errorBits = 0;
      ok = readRange(value, plan.errorFrom, plan.errorTo, &plan.errorBits);
    }
    if (!ok) return fail(QStringLiteral("bad value for %1: %2").arg(option, value));
  }
  if (!line.missingValue.isEmpty()) return fail(QStringLiteral("%1 needs a value").arg(line.missingValue));
  if (!line.positional.isEmpty()) return fail(QStringLiteral("unknown option %1").arg(line.positional[0]));
  // Done after the loop so that the order of --protocol and --seconds does not matter. A length
  // the user gave is kept.
  if (plan.protocol == SignalProtocol::OcclusionTest && !secondsGiven) plan.seconds = occlusion_test::RoundS;
  // Seconds become milliseconds, divided by the sampling interval and cut to a whole number: 60 s
  // at 20 ms would be 3000 records. Only an upload is held to the log's limit.
  const qint64 records = static_cast<qint64>(plan.seconds * 1000 / RateInterval[plan.rateIndex]);
  if (plan.mode == CapturePlan::Upload && records > MaxLogRecords) {
    return fail(QStringLiteral("a sensor holds at most %1 records").arg(MaxLogRecords));
  }

  QFile file;
  const bool toFile = !outPath.isEmpty();
  if (toFile) {
    file.setFileName(outPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      std::fprintf(stderr, "kelvra-cli simulate: cannot write %s: %s\n", qPrintable(outPath),
                   qPrintable(file.errorString()));
      return 1;
    }
  } else if (!file.open(stdout, QIODevice::WriteOnly)) {
    std::fputs("kelvra-cli simulate: cannot write to standard output\n", stderr);
    return 1;
  }

  QByteArray text = "# kelvra-cli simulate " + commentOf(args).toUtf8() + "\n# sensors:";
  // An upload names one sensor in the heading, whatever --channels says.
  const int channels = plan.mode == CapturePlan::Upload ? 1 : plan.channels;
  for (int ch = 1; ch <= channels; ++ch)
    text += " (" + QByteArray::number(ch) + ") " + captureSensor(plan, ch).serial.toLatin1();
  text += '\n';
  file.write(text);
  // Each line is the time in ms, the channel and the bytes in lower-case hex: bytes 0A FF on
  // channel 1 at 1500 ms give "1500 1 0aff".
  simulateCapture(plan, [&file, &text](const CaptureLine &line) {
    text.clear();
    text += QByteArray::number(line.ms);
    text += ' ';
    text += QByteArray::number(line.channel);
    text += ' ';
    text += line.bytes.toHex();
    text += '\n';
    file.write(text);
  });
  // Written data may still be in the buffer, so a full disk can first show at this flush.
  if (!file.flush() || file.error() != QFileDevice::NoError) {
    std::fprintf(stderr, "kelvra-cli simulate: writing failed: %s\n", qPrintable(file.errorString()));
    return 1;
  }
  return 0;
}
