/*
 * Records from sensors without a window: it builds a Program, answers its connection request from
 * the command-line options and prints a progress line at each supervision tick. The work runs in
 * the event loop of runRecord, whose callbacks share one status variable; it stays -1 while the
 * run goes on, and setting it ends the loop. A time limit, a full store and a signal all lead to
 * the same stop step, which ends the measurement and takes the exit status from the save.
 */
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <csignal>
#include <cstdio>

#include "ble/discovery_cycle.h"
#include "cli/cli_platform.h"
#include "cli/command_specs.h"
#include "cli/commands.h"
#include "cli/headless.h"
#include "cli/record_options.h"
#include "control/measurement_session.h"
#include "control/program.h"
#include "data/clock.h"
#include "feed/live_feed.h"
#include "files/file_check.h"

namespace {

volatile std::sig_atomic_t stopAsked = 0;

// Only sets a flag, since little else may be done inside a signal handler; the poll timer in
// runRecord does the stopping.
void askStop(int) {
  stopAsked = 1;
}

int fail(const QString &message, int status) {
  std::fprintf(stderr, "kelvra-cli record: %s\n", qPrintable(message));
  return status;
}

// The serial texts of the dialog's items ("   " + serial) that the options ask for.
bool chooseSensors(const RecordOptions &options, const QStringList &items, ConnectionChoices &choices,
                   QString &error) {
  QStringList heard;
  for (const QString &item : items) heard << item.trimmed();
  QStringList wanted = options.sensors;
  if (wanted.isEmpty()) wanted = heard.mid(0, options.channels);
  // Falls short only when the sensors come from the heard list: 2 channels with 1 idle sensor fail
  // here. Named sensors have already set the channel count in parseRecordOptions, so their number
  // fits.
  if (wanted.size() < options.channels) {
    error =
        QStringLiteral("%1 idle sensors were heard, %2 are needed").arg(heard.size()).arg(options.channels);
    return false;
  }
  for (const QString &serial : wanted) {
    if (!heard.contains(serial)) {
      error = QStringLiteral("sensor %1 was not heard, or it is not paired or is measuring").arg(serial);
      return false;
    }
  }
  choices.count = options.channels;
  for (int ch = 0; ch < 2; ++ch) {
    choices.serials[ch] = ch < choices.count ? wanted[ch] : QString();
    choices.thickness[ch] = options.thick[ch];
  }
  choices.rateItem = options.rate;
  choices.accItem = options.acc;
  choices.gyroItem = options.gyro;
  choices.autoOffMinutes = 0;
  choices.checkSensors = false;
  choices.status = 0;
  return true;
}

QString progressLine(qint64 seconds, const Recording &store, const RecordJournal &journal) {
  QString samples, lost;
  // A channel count of 0 still gives one column. Two channels read like "samples 120,118, lost
  // 0,2".
  for (int ch = 0; ch < std::max(store.channelCount, 1); ++ch) {
    if (ch > 0) samples += u',', lost += u',';
    samples += QString::number(store.count(ch));
    lost += QString::number(journal.fillers(ch));
  }
  return QStringLiteral("elapsed %1, samples %2, lost %3").arg(formatElapsed(seconds, 2), samples, lost);
}

}  // namespace

int runRecord(const QStringList &args) {
  const cli::CommandLine line(cli::RecordCommand, args);
  if (line.ended) return *line.ended;
  RecordOptions options;
  QString error;
  if (!parseRecordOptions(line, options, error))
    return fail(error + u'\n' + QLatin1StringView(cli::RecordCommand.usage) +
                    QLatin1StringView(cli::RecordCommand.about),
                2);

  // Checked before the scan, so a refused path is reported before anything is recorded.
  if (const Outcome refused = file_check::canWrite(options.out); !refused.ok())
    return fail(refused.message, 1);

  ConnectionChoices choices;
  HeadlessOperator op("record", options.out);
  SystemClock clock;
  const std::unique_ptr<BlePlatform> platform = makeCliPlatform(options.simulate, options.seed);
  // Written by the save callback and read by stop for the exit status. It is declared before
  // program, so it outlives the object that holds the callback.
  bool saved = false;
  Program program(platform.get(), clock, op, [&] {
    const SaveOutcome result = program.saveToFiles();
    saved = result.saved;
    return result;
  });
  program.files().dataDir = QFileInfo(options.out).absolutePath();
  const Recording &store = program.store();
  MeasurementSession &session = program.session();
  DiscoveryCycle &discovery = *program.discovery();
  tellStatusMessages(session.screen, "record");
  session.journal.setFolder(options.journalDir.isEmpty() ? QDir::current().filePath(QStringLiteral("Data"))
                                                         : options.journalDir);

  LiveFeed feed(program);
  if (options.feedPort >= 0) {
    QObject::connect(&feed, &LiveFeed::statusChanged, [](const QString &text) {
      if (!text.isEmpty()) std::fprintf(stderr, "kelvra-cli record: %s\n", qPrintable(text));
    });
    QObject::connect(&feed, &LiveFeed::noted, [](const QString &note) {
      std::fprintf(stderr, "kelvra-cli record: %s\n", qPrintable(note));
    });
    const Outcome listening = feed.start(static_cast<quint16>(options.feedPort), {});
    if (!listening.ok()) return fail(listening.message, 2);
  }

  int status = -1;  // the exit status once the run is over
  QElapsedTimer elapsed;
  // Takes the place of the dialog: the heard items are matched to the options at once. A failure
  // sets status, which ends the wait loop below.
  QObject::connect(&discovery, &DiscoveryCycle::connectionDialogRequested, [&](const QStringList &items) {
    QString why;
    if (!chooseSensors(options, items, choices, why)) {
      status = fail(why, 1);
      return;
    }
    if (!session.control.start(StartMode::Measurement, choices)) {
      // choices.status packs an index and a code: 18 gives index 18 / 16 = 1, the second serial,
      // and code 18 % 16 = 2. The clamp keeps the index within the two serials.
      status = fail(QStringLiteral("Unable to connect %1. code=%2")
                        .arg(choices.serials[std::clamp(choices.status / 16, 0, 1)])
                        .arg(choices.status % 16),
                    1);
      return;
    }
    elapsed.start();
  });

  // A clean stop: "ED" to the sensors, the record saved to OUT, the journal removed.
  auto stop = [&] {
    // Both the tick and the signal poll call this, and stopAsked stays set after a signal, so a
    // run whose status is decided must not be toggled again.
    if (status >= 0) return;
    if (!program.activity().measuring()) {
      status = fail(QStringLiteral("stopped before the recording began"), 1);
      return;
    }
    // Taken before the measurement is ended, so it describes the store as the recording left it.
    const bool anything = store.length() > 0;
    session.control.toggleMeasurement();
    if (!anything) {
      status = fail(QStringLiteral("no samples were received"), 1);
    } else {
      // saved is still false unless the save callback has reported success.
      status = saved ? 0 : 1;
    }
  };

  // After the supervision's own tick, which was connected first.
  QObject::connect(&session.control.supervision(), &QTimer::timeout, [&] {
    // Rounded to the nearest second: 1499 ms counts as 1 and 1500 ms as 2. With --seconds 2.5 the
    // stop therefore comes at the first tick from 2500 ms on, where the count is 3.
    const qint64 seconds = (elapsed.elapsed() + 500) / 1000;
    std::fprintf(stdout, "%s\n", qPrintable(progressLine(seconds, store, session.journal)));
    std::fflush(stdout);
    if ((options.seconds > 0 && seconds >= options.seconds) || tellFullStore(store, 0, "record") ||
        tellFullStore(store, 1, "record"))
      stop();
  });

  std::signal(SIGINT, askStop);
  std::signal(SIGTERM, askStop);
  // The wait loop sleeps until an event arrives, so this timer also wakes it; a signal is normally
  // acted on within about 100 ms.
  QTimer signalPoll;
  signalPoll.setInterval(100);
  QObject::connect(&signalPoll, &QTimer::timeout, [&] {
    if (stopAsked) stop();
  });
  signalPoll.start();

  // The callbacks are all connected by now, so a connection request cannot come before there is
  // something to answer it.
  session.control.prepareStart();
  discovery.scanForConnection();
  // A scan that cannot start has told why through the operator.
  if (!discovery.watchdog().isActive() && status < 0) return 2;
  while (status < 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // Let the stop command reach the sensors before the links go with the program.
  QEventLoop settle;
  QTimer::singleShot(300, &settle, &QEventLoop::quit);
  settle.exec();
  return status;
}
