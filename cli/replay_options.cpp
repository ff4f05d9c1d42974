/*
 * Fills a ReplayOptions from an already split command line in two stages. Each option value is
 * first checked on its own, with parseStart reading the date; then come the rules for the whole
 * line: no option left without its value, one capture file, an output path, and different sensor
 * names where two channels need them. The first failure sets `error` and returns false. By then
 * `options` may be partly filled, so it is meaningful only after true.
 */
#include "cli/replay_options.h"

#include <QRegularExpression>

#include "cli/option_values.h"

namespace {

// "YYYY/MM/DD hh:nn:ss[.zzz]", a valid local date and time.
bool parseStart(const QString &text, DateTime &start) {
  static const QRegularExpression pattern(
      QStringLiteral(R"(^(\d{4})/(\d{2})/(\d{2}) (\d{2}):(\d{2}):(\d{2})(?:\.(\d{3}))?$)"));
  const QRegularExpressionMatch m = pattern.match(text);
  if (!m.hasMatch()) return false;
  const int year = m.captured(1).toInt(), month = m.captured(2).toInt(), day = m.captured(3).toInt();
  const int hour = m.captured(4).toInt(), minute = m.captured(5).toInt(), second = m.captured(6).toInt();
  // The pattern takes exactly three digits after the dot, so ".050" is 50 ms and ".5" is refused
  // instead of being read as 5 ms.
  const int msec = m.captured(7).isEmpty() ? 0 : m.captured(7).toInt();
  // The month is tested before daysInMonth gets it. Two-digit fields cannot be negative, so the
  // time needs upper limits only. 2023/02/29 fails here, and `start` keeps its old value.
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 ||
      second > 59)
    return false;
  start = encodeDateTime(year, month, day, hour, minute, second, msec);
  return true;
}

}  // namespace

bool parseReplayOptions(const cli::CommandLine &line, DateTime now, ReplayOptions &options, QString &error) {
  options.start = now;
  bool twoIds = false;
  for (const auto &[arg, value] : line.options) {
    bool ok = true;
    if (arg == QStringLiteral("--out")) {
      options.out = value;
    } else if (arg == QStringLiteral("--start")) {
      ok = parseStart(value, options.start);
    } else if (arg == QStringLiteral("--mode")) {
      if (value == QStringLiteral("realtime")) {
        options.mode = ReplayOptions::Mode::RealTime;
      } else if (value == QStringLiteral("check")) {
        options.mode = ReplayOptions::Mode::Check;
      } else if (value == QStringLiteral("upload")) {
        options.mode = ReplayOptions::Mode::Upload;
      } else {
        ok = false;
      }
    } else if (arg == QStringLiteral("--channels")) {
      ok = parseInt(value, 1, 2, options.channels);
    } else if (arg == QStringLiteral("--rate")) {
      ok = parseInt(value, 0, 5, options.rate);
    } else if (arg == QStringLiteral("--acc")) {
      ok = parseInt(value, 0, 3, options.acc);
    } else if (arg == QStringLiteral("--gyro")) {
      ok = parseInt(value, 0, 4, options.gyro);
    } else if (arg == QStringLiteral("--thick")) {
      const QStringList parts = value.split(u',');
      // The size test must come before the loop, because k indexes a two-element array. A single
      // number sets the first channel only; the second keeps its value.
      ok = parts.size() <= 2;
      for (qsizetype k = 0; ok && k < parts.size(); ++k) ok = parseInt(parts[k], 0, 999, options.thick[k]);
    } else if (arg == QStringLiteral("--id")) {
      const QStringList parts = value.split(u',');
      ok = parts.size() <= 2;
      for (qsizetype k = 0; ok && k < parts.size(); ++k) {
        // An empty name is refused, so "A," fails at its second part.
        ok = !parts[k].isEmpty();
        options.id[k] = parts[k];
      }
      twoIds = parts.size() == 2;
    } else if (arg == QStringLiteral("--auto-off")) {
      // The text itself is compared, so "010" fails although its number would fit.
      ok = value == u"0" || value == u"10" || value == u"30" || value == u"60";
      if (ok) options.autoOff = value.toInt();
    }
    if (!ok) {
      error = QStringLiteral("bad value for %1: %2").arg(arg, value);
      return false;
    }
  }
  if (!line.missingValue.isEmpty()) {
    error = QStringLiteral("%1 needs a value").arg(line.missingValue);
    return false;
  }
  if (line.positional.size() > 1) {
    error = QStringLiteral("more than one capture file: %1").arg(line.positional[1]);
    return false;
  }
  // value(0) gives an empty string when no file was named, which the next test catches.
  options.capture = line.positional.value(0);
  if (options.capture.isEmpty() || options.out.isEmpty()) {
    error = QStringLiteral("a capture file and --out are needed");
    return false;
  }
  // Two sensors with one name cannot be told apart: the program would take the first for both.
  if (options.mode != ReplayOptions::Mode::Upload && options.channels == 2 &&
      options.id[0] == options.id[1]) {
    // Without --id both names still hold the same default, so --channels 2 alone ends here with
    // the second message.
    error = twoIds ? QStringLiteral("the two channels need different identifiers")
                   : QStringLiteral("two channels need two identifiers: --id ID1,ID2");
    return false;
  }
  return true;
}
