#include <QFile>
#include <QTextStream>
#include <cstdio>

#include "cli/commands.h"
#include "cli/option_values.h"
#include "sim/simulated_capture.h"

namespace {

const char Usage[] =
    "usage: kelvra-cli simulate [--out CAPTURE] [options]\n"
    "Writes a capture of simulated sensors: one notification a line, \"<ms> <ch> <hex>\".\n"
    "  --out FILE            the capture file (default: standard output)\n"
    "  --mode M              realtime (default), check (\"CK\" samples) or upload (a stored log)\n"
    "  --seconds S           length of the measurement, or of the log for an upload (default 60)\n"
    "  --rate R              rate index 0..5 (default 0: 0.05 s)\n"
    "  --acc A --gyro G      range indices 0..3 and 0..4 (default 0)\n"
    "  --thick T             thickness in tenths of a mm (default 30)\n"
    "  --channels 1|2        sensors (default 1; an upload uses one)\n"
    "  --seed N              seed of the sensors' values and faults (default 1)\n"
    "  --protocol P          resting (default: a resting arm) or occlusion (the demo's test: rest,\n"
    "                        an arterial occlusion, its release, a ramp, marked by the sensor; 900 s\n"
    "                        unless --seconds is given)\n"
    "Faults (on every channel unless --fault-ch picks one):\n"
    "  --fault-ch 1|2        put the faults on this channel only\n"
    "  --lose N              N single packets lost, at places chosen by the seed\n"
    "  --repeat N            N single packets sent twice, at places chosen by the seed\n"
    "  --restart-at SEC      the sensor reboots: 2 s of packets lost, numbering restarts at 0\n"
    "  --silence FROM:TO     no packets from FROM to TO seconds\n"
    "  --event-every SEC     the sensor's event button pressed every SEC seconds\n"
    "  --low-battery         the battery reads 2.45 V\n"
    "  --error FROM:TO[:NG]  measurement error from FROM to TO seconds, NG bits 0..15 (NG1=1 .. NG4=8)\n";

int fail(const QString &message) {
  std::fprintf(stderr, "kelvra-cli simulate: %s\n%s", qPrintable(message), Usage);
  return 2;
}

bool readNumber(const QString &text, double low, double high, double &value) {
  bool ok = false;
  value = text.toDouble(&ok);
  return ok && value >= low && value <= high;
}

// "FROM:TO" or, with `bits`, "FROM:TO[:BITS]"; seconds, FROM below TO.
bool readRange(const QString &text, double &from, double &to, uint16_t *bits = nullptr) {
  const QStringList parts = text.split(u':');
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
  CapturePlan plan;
  QString outPath;
  bool secondsGiven = false;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString &option = args[i];
    if (option == "--low-battery") {
      plan.lowBattery = true;
      continue;
    }
    if (option == "--help" || option == "-h") {
      std::fputs(Usage, stdout);
      return 0;
    }
    if (i + 1 >= args.size()) return fail(QStringLiteral("%1 needs a value").arg(option));
    const QString value = args[++i];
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
      plan.errorBits = 0;
      ok = readRange(value, plan.errorFrom, plan.errorTo, &plan.errorBits);
    } else {
      return fail(QStringLiteral("unknown option %1").arg(option));
    }
    if (!ok) return fail(QStringLiteral("bad value for %1: %2").arg(option, value));
  }
  if (plan.protocol == SignalProtocol::OcclusionTest && !secondsGiven) plan.seconds = occlusion_test::RoundS;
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
  const int channels = plan.mode == CapturePlan::Upload ? 1 : plan.channels;
  for (int ch = 1; ch <= channels; ++ch)
    text += " (" + QByteArray::number(ch) + ") " + captureSensor(plan, ch).serial.toLatin1();
  text += '\n';
  file.write(text);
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
  if (!file.flush() || file.error() != QFileDevice::NoError) {
    std::fprintf(stderr, "kelvra-cli simulate: writing failed: %s\n", qPrintable(file.errorString()));
    return 1;
  }
  return 0;
}
