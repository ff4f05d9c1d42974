/*
 * Checks a recording's options in two stages: each value is tested as it is read, then the rules
 * that span several options are applied. Sensors and channels depend on each other and may come in
 * either order, so their agreement is tested only after the loop. On failure error holds the first
 * problem found, and options may be partly filled.
 */
#include "cli/record_options.h"

#include "cli/option_values.h"

bool parseRecordOptions(const cli::CommandLine &line, RecordOptions &options, QString &error) {
  bool channelsGiven = false;
  for (const auto &[option, value] : line.options) {
    if (option == "--simulate") {
      options.simulate = true;
      continue;
    }
    bool ok = true;
    if (option == "--out") {
      options.out = value;
    } else if (option == "--sensors") {
      // Splitting keeps empty parts, so a trailing comma or an empty value is refused, as is a
      // third serial.
      options.sensors = value.split(u',');
      ok = options.sensors.size() <= 2 && !options.sensors.contains(QString());
    } else if (option == "--channels") {
      ok = parseInt(value, 1, 2, options.channels);
      channelsGiven = true;
    } else if (option == "--rate") {
      ok = parseInt(value, 0, RateCount - 1, options.rate);
    } else if (option == "--thick") {
      // One value serves both channels: for ch = 1 the part index is min(1, 0) = 0. Two values are
      // taken in channel order.
      const QStringList parts = value.split(u',');
      ok = parts.size() <= 2;
      for (int ch = 0; ok && ch < 2; ++ch)
        ok =
            parseInt(parts[std::min<qsizetype>(ch, parts.size() - 1)], ThickMin, ThickMax, options.thick[ch]);
    } else if (option == "--acc") {
      ok = parseInt(value, 0, AccRangeCount - 1, options.acc);
    } else if (option == "--gyro") {
      ok = parseInt(value, 0, GyroRangeCount - 1, options.gyro);
    } else if (option == "--seconds") {
      options.seconds = value.toDouble(&ok);
      // 0 is refused because it is the default that stands for no time limit.
      ok = ok && options.seconds > 0;
    } else if (option == "--seed") {
      // Read as 64 bits and then bounded, so 4294967296 is refused instead of wrapping to 0.
      const qulonglong seed = value.toULongLong(&ok);
      ok = ok && seed <= 0xFFFFFFFFu;
      options.seed = static_cast<uint32_t>(seed);
    } else if (option == "--feed") {
      ok = parseInt(value, 0, 65535, options.feedPort);
    } else if (option == "--journal-dir") {
      options.journalDir = value;
    }
    if (!ok) {
      error = QStringLiteral("bad value for %1: %2").arg(option, value);
      return false;
    }
  }
  if (!line.missingValue.isEmpty()) {
    error = QStringLiteral("%1 needs a value").arg(line.missingValue);
    return false;
  }
  if (!line.positional.isEmpty()) {
    error = QStringLiteral("unknown option %1").arg(line.positional[0]);
    return false;
  }
  if (options.out.isEmpty()) {
    error = QStringLiteral("--out is needed");
    return false;
  }
  // The number of sensors decides the channel count; --channels may repeat it but not contradict
  // it.
  if (!options.sensors.isEmpty()) {
    if (channelsGiven && options.channels != options.sensors.size()) {
      error =
          QStringLiteral("--channels %1 with %2 sensors").arg(options.channels).arg(options.sensors.size());
      return false;
    }
    options.channels = static_cast<int>(options.sensors.size());
  } else if (!options.simulate) {
    error = QStringLiteral("--sensors is needed without --simulate (kelvra-cli scan lists them)");
    return false;
  }
  return true;
}
