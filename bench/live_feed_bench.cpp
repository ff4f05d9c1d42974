// What the live feed costs the measurement: the processor time of `kelvra-cli record` of the demo's
// two simulated sensors at 20 Hz, without the feed and with the feed and one client that reads every
// message (the client runs in this process, so its own time is not counted). Runs alternate so
// that a change in the machine's load touches both alike.
//
//   live_feed_bench [--cli PATH/kelvra-cli] [--runs N] [--seconds S]

#include <sys/resource.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWebSocket>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double childCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
         usage.ru_stime.tv_usec / 1e3;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct Run {
  double cpuMs = -1;
  long messages = 0;  // sample messages the client received
};

Run record(const QString &cli, int seconds, bool feed) {
  QTemporaryDir folder;
  QStringList args = {"record",        "--simulate",
                      "--channels",    "2",
                      "--rate",        "0",
                      "--seconds",     QString::number(seconds),
                      "--out",         folder.filePath("rec.csv"),
                      "--journal-dir", folder.filePath("journals")};
  if (feed)
    args << "--feed"
         << "0";
  const double before = childCpuMs();
  QProcess process;
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setReadChannel(QProcess::StandardError);
  process.start(cli, args);
  Run run;
  QWebSocket client;
  QObject::connect(&client, &QWebSocket::textMessageReceived, [&](const QString &text) {
    if (text.startsWith(QLatin1StringView(R"({"type":"sample")"))) ++run.messages;
  });
  static const QRegularExpression address(QStringLiteral("ws://127\\.0\\.0\\.1:(\\d+)"));
  bool opened = !feed;
  while (process.state() != QProcess::NotRunning) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    process.waitForFinished(20);
    while (!opened && process.canReadLine()) {
      const auto match = address.match(QString::fromLatin1(process.readLine()));
      if (!match.hasMatch()) continue;
      client.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(match.captured(1))));
      opened = true;
    }
  }
  QCoreApplication::processEvents();
  if (process.exitCode() != 0) {
    std::fprintf(stderr, "kelvra-cli record failed: %s\n", process.readAllStandardError().constData());
    return run;
  }
  run.cpuMs = childCpuMs() - before;
  return run;
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QString cli = QStringLiteral(KELVRA_CLI);
  int runs = 3;
  int seconds = 20;
  for (int i = 1; i + 1 < argc; i += 2) {
    const QByteArray option = argv[i];
    if (option == "--cli") cli = QString::fromLocal8Bit(argv[i + 1]);
    if (option == "--runs") runs = std::max(1, atoi(argv[i + 1]));
    if (option == "--seconds") seconds = std::max(1, atoi(argv[i + 1]));
  }
  std::vector<double> without, with;
  long messages = 0;
  for (int r = 0; r < runs; ++r) {
    const Run plain = record(cli, seconds, false);
    const Run fed = record(cli, seconds, true);
    if (plain.cpuMs < 0 || fed.cpuMs < 0) return 1;
    without.push_back(plain.cpuMs);
    with.push_back(fed.cpuMs);
    messages = fed.messages;
    std::printf("run %d: without the feed %.0f ms, with one client %.0f ms (%ld samples sent)\n", r + 1,
                plain.cpuMs, fed.cpuMs, fed.messages);
  }
  const double a = median(without), b = median(with);
  std::printf(
      "kelvra-cli record, 2 x 20 Hz for %d s, processor time (median of %d): without the feed %.0f ms, "
      "with the feed and one client %.0f ms, difference %+.0f ms (%+.1f %%, %.1f us per sample sent)\n",
      seconds, runs, a, b, b - a, 100.0 * (b - a) / a, messages > 0 ? 1e3 * (b - a) / messages : 0.0);
  return 0;
}
