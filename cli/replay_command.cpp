/*
 * Plays a capture file through the same Program and session that a live measurement uses, with no
 * BLE platform and two ReplaySensor objects as the devices. The time of each capture line sets a
 * manual clock, the supervision ticks due by then are run, and the line's bytes go to the receiver
 * as a notification. At the end an upload is acknowledged and its panel texts printed, while a
 * measurement is toggled off. A bad capture line ends the run at once with status 1, before that
 * ending.
 */
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "cli/capture_line.h"
#include "cli/command_specs.h"
#include "cli/commands.h"
#include "cli/headless.h"
#include "cli/replay_options.h"
#include "cli/replay_sensor.h"
#include "control/measurement_session.h"
#include "control/program.h"
#include "data/clock.h"
#include "files/file_check.h"

namespace {

int fail(const QString &message, int status) {
  std::fprintf(stderr, "kelvra-cli replay: %s\n", qPrintable(message));
  return status;
}

// Handed to both sensors as their callback; two texts "A" and "B" give the line "> A B".
void printCommands(const QStringList &texts) {
  std::fprintf(stdout, "> %s\n", qPrintable(texts.join(u' ')));
}

}  // namespace

int runReplay(const QStringList &args) {
  const cli::CommandLine commandLine(cli::ReplayCommand, args);
  if (commandLine.ended) return *commandLine.ended;
  ReplayOptions options;
  QString error;
  if (!parseReplayOptions(commandLine, nowDateTime(), options, error))
    return fail(error + u'\n' + QString::fromLatin1(cli::ReplayCommand.usage).trimmed(), 2);
  if (const Outcome refused = file_check::canRead(options.capture); !refused.ok())
    return fail(refused.message, 1);
  if (const Outcome refused = file_check::canWrite(options.out, {options.capture}); !refused.ok())
    return fail(refused.message, 1);
  QFile capture(options.capture);
  if (!capture.open(QIODevice::ReadOnly))
    return fail(QStringLiteral("cannot read %1").arg(options.capture), 1);

  ConnectionChoices choices;
  HeadlessOperator op("replay", options.out);
  // Time moves only when the replay loop sets it, so the session sees the capture's times however
  // fast the loop runs.
  ManualClock clock(options.start);
  bool saveFailed = false;
  Program program(
      nullptr, clock, op,
      [&] {
        const SaveOutcome result = program.saveToFiles();
        saveFailed = !result.saved;
        return result;
      },
      [&](const QString &) { return options.autoOff >= 0; });
  program.files().dataDir = QFileInfo(options.out).absolutePath();
  const Recording &store = program.store();
  MeasurementSession &session = program.session();
  tellStatusMessages(session.screen, "replay");

  // Both sensors are made even for one channel, because a capture line picks its sensor by channel
  // number. This array owns them; the session gets plain pointers.
  std::unique_ptr<ReplaySensor> sensors[2];
  for (int ch = 0; ch < 2; ++ch) {
    sensors[ch] =
        std::make_unique<ReplaySensor>(QString::fromLatin1(DevicePrefix) + options.id[ch], printCommands);
    session.control.foundDevices.append(sensors[ch].get());
  }

  const bool upload = options.mode == ReplayOptions::Mode::Upload;
  // An upload works on one sensor, so its second serial stays empty.
  choices.count = upload ? 1 : options.channels;
  for (int ch = 0; ch < 2; ++ch) {
    choices.serials[ch] = ch < choices.count ? options.id[ch] : QString();
    choices.thickness[ch] = options.thick[ch];
  }
  choices.rateItem = options.rate;
  choices.accItem = options.acc;
  choices.gyroItem = options.gyro;
  // A negative autoOff becomes 0 minutes here and makes the question callback given to program
  // answer no.
  choices.autoOffMinutes = std::max(options.autoOff, 0);
  choices.checkSensors = options.mode == ReplayOptions::Mode::Check;

  session.control.prepareStart();
  choices.status = 0;
  if (!session.control.start(upload ? StartMode::Upload : StartMode::Measurement, choices)) {
    // The status packs index and code: 3 gives the first serial and code 3, while 19 gives the
    // second serial and code 3.
    return fail(QStringLiteral("Unable to connect %1. code=%2")
                    .arg(choices.serials[std::clamp(choices.status / 16, 0, 1)])
                    .arg(choices.status % 16),
                1);
  }
  // With no platform to report connections, each one is announced by hand once start has
  // succeeded.
  for (int ch = 0; ch < store.channelCount; ++ch) session.control.onConnected(*session.links.device[ch]);

  CaptureLine line;
  qint64 nextTick = 1000;
  CaptureReader lines(capture);
  for (;;) {
    const CaptureParse parsed = lines.next(line, error);
    if (parsed == CaptureParse::End) break;
    auto where = [&] { return QStringLiteral("%1:%2: ").arg(options.capture).arg(lines.lineNumber()); };
    if (parsed == CaptureParse::Error) {
      // Keeps the commands printed so far ahead of the error message when both streams go to the
      // same place.
      std::fflush(stdout);
      return fail(where() + error, 1);
    }
    // As a full store ends a measurement: what was recorded is saved.
    if (parsed == CaptureParse::PastLongestRecord) {
      // Called only for its message: the returned status is dropped, and the normal ending below
      // the loop follows.
      fail(where() + error + QStringLiteral(": the replay ends there"), 0);
      break;
    }
    // Runs the one-second ticks due up to this line before its bytes are delivered. With nextTick
    // at 1000 and a line at 3200 ms, ticks come at 1000, 2000 and 3000, nextTick becomes 4000, and
    // the clock is then set to 3200 ms. While supervision is inactive a tick is passed over, but
    // nextTick still moves on.
    for (; !upload && nextTick <= line.ms; nextTick += 1000) {
      if (!session.control.supervision().isActive()) continue;
      clock.set(addMilliseconds(options.start, nextTick));
      session.control.superviseLinks();
    }
    clock.set(addMilliseconds(options.start, line.ms));
    ReplaySensor &sensor = *sensors[line.channel - 1];
    // A notification of a channel whose store is full is one more than can be recorded.
    if (tellFullStore(store, line.channel - 1, "replay")) break;
    session.receiver.onNotification({sensor, sensor.notifyChar.uuid(), line.bytes});
  }

  if (upload) {
    // A panel that still shows Cancel when the capture runs out gets one acknowledgement more; the
    // texts are read only after the last one.
    if (session.upload.panel().button == UploadButton::Cancel) session.upload.acknowledgeUpload();
    session.upload.acknowledgeUpload();
    const UploadPanelState &panel = session.upload.panel();
    std::fprintf(stdout, "%s\n%s\n", qPrintable(panel.stateText), qPrintable(panel.progressText));
  } else {
    session.control.toggleMeasurement();
  }
  std::fflush(stdout);
  // Set only by a save that was tried and did not succeed.
  if (saveFailed) return 1;
  return 0;
}
