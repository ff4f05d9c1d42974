// What the live feed costs the measurement: the processor time of `kelvra-cli record` of the demo's
// two simulated sensors at 20 Hz, without the feed and with the feed and one client that reads every
// message (the client runs in this process, so its own time is not counted). Runs alternate so
// that a change in the machine's load touches both alike.
//
// Three figures per run:
// - steady: the recording's processor clock between the progress lines of the second and the
//   second-last second (samples flowing, the client connected long before), one process without
//   the feed against one with it. This also holds what stays of the first client's handshake: Qt
//   WebSockets then loads a TLS back end (OpenSSL) into the process, even for plain ws://, and a
//   process with it loaded costs about 0.5 ms/s more on a virtual machine, samples sent or not;
// - paired: in one recording with the feed on, the client connects and leaves every few seconds,
//   and the seconds with it are set against the seconds without it: what the feed's work costs
//   while samples flow. This takes out what differs between two processes of the same program
//   (where their timers fall, how their memory is laid out, what they have loaded), which on a
//   virtual machine is about as much as the feed costs;
// - whole run: adds what the feed costs once: listening, and the client's handshake (each
//   QWebSocket loads the system's TLS configuration, even for plain ws://).
// The steady and paired differences come with their 95 % interval; a difference whose interval
// holds zero is not measurable by this benchmark on this machine.
//
//   live_feed_bench [--cli PATH/kelvra-cli] [--runs N] [--seconds S]

#include <sys/resource.h>
#include <time.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWebSocket>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int WarmUpSeconds = 2;
// A paired window: the client connects or leaves on its first second, which is not measured.
constexpr int WindowSeconds = 4;

double childrenCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
         usage.ru_stime.tv_usec / 1e3;
}

// The processor time a running process has used so far, all its threads.
double processCpuMs(qint64 pid) {
  clockid_t clock{};
  timespec now{};
  if (clock_getcpuclockid(static_cast<pid_t>(pid), &clock) != 0 || clock_gettime(clock, &now) != 0) return -1;
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double mean(const std::vector<double> &v) {
  double sum = 0;
  for (const double x : v) sum += x;
  return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

// The squared standard error of the mean.
double squaredError(const std::vector<double> &v) {
  if (v.size() < 2) return 0;
  const double m = mean(v);
  double sum = 0;
  for (const double x : v) sum += (x - m) * (x - m);
  return sum / static_cast<double>(v.size() - 1) / static_cast<double>(v.size());
}

// Student's t for a two-sided 95 % interval with `degrees` degrees of freedom.
double t95(size_t degrees) {
  static constexpr double table[] = {12.71, 4.30, 3.18, 2.78, 2.57, 2.45, 2.36, 2.31, 2.26, 2.23,
                                     2.20,  2.18, 2.16, 2.14, 2.13, 2.12, 2.11, 2.10, 2.09, 2.09};
  if (degrees == 0) return 0;
  return degrees <= std::size(table) ? table[degrees - 1] : 2.0;
}

// A difference of means with the half-width of its 95 % interval: it is measurable when the
// interval leaves out zero.
struct Difference {
  double value = 0;
  double within = 0;
  bool measurable() const { return value - within > 0 || value + within < 0; }
};

// Of paired measurements: the mean of their differences.
Difference pairedDifference(const std::vector<double> &without, const std::vector<double> &with) {
  std::vector<double> d;
  for (size_t i = 0; i < std::min(without.size(), with.size()); ++i) d.push_back(with[i] - without[i]);
  return {mean(d), t95(d.size() - 1) * std::sqrt(squaredError(d))};
}

// Of two groups (Welch, with the smaller group's degrees of freedom, which errs on the wide side).
Difference groupDifference(const std::vector<double> &without, const std::vector<double> &with) {
  return {mean(with) - mean(without), t95(std::min(without.size(), with.size()) - 1) *
                                          std::sqrt(squaredError(without) + squaredError(with))};
}

enum class Feed { Off, OneClient, ClientComesAndGoes };

struct Run {
  double wholeMs = -1;       // the whole run's processor time
  double steadyMsPerS = -1;  // processor time per second between the warm-up and the last second
  long messages = 0;         // sample messages the client received
  std::vector<double> withClient, withoutClient;  // per second, the paired windows
};

// The client of one recording: connects to the feed's address and counts the samples it gets.
class Client {
 public:
  explicit Client(Run &run) : run(run) {}
  void open(const QString &port) {
    socket = std::make_unique<QWebSocket>();
    QObject::connect(socket.get(), &QWebSocket::textMessageReceived, [this](const QString &text) {
      if (text.startsWith(QLatin1StringView(R"({"type":"sample")"))) ++run.messages;
    });
    socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
  }
  void close() { socket.reset(); }
  bool isOpen() const { return socket != nullptr; }

 private:
  Run &run;
  std::unique_ptr<QWebSocket> socket;
};

Run record(const QString &cli, int seconds, Feed feed) {
  QTemporaryDir folder;
  QStringList args = {"record",        "--simulate",
                      "--channels",    "2",
                      "--rate",        "0",
                      "--seconds",     QString::number(seconds),
                      "--out",         folder.filePath("rec.csv"),
                      "--journal-dir", folder.filePath("journals")};
  if (feed != Feed::Off)
    args << "--feed"
         << "0";
  const double before = childrenCpuMs();
  QProcess process;
  process.start(cli, args);
  Run run;
  Client client(run);
  QString port;
  static const QRegularExpression address(QStringLiteral("ws://127\\.0\\.0\\.1:(\\d+)"));
  static const QRegularExpression progress(QStringLiteral("^elapsed (\\d+):(\\d\\d):(\\d\\d)"));
  double windowStart = -1;
  int windowFrom = 0;
  while (process.state() != QProcess::NotRunning) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    process.waitForFinished(20);
    process.setReadChannel(QProcess::StandardError);
    while (feed != Feed::Off && port.isEmpty() && process.canReadLine()) {
      const auto match = address.match(QString::fromLatin1(process.readLine()));
      if (!match.hasMatch()) continue;
      port = match.captured(1);
      if (feed == Feed::OneClient) client.open(port);
    }
    process.setReadChannel(QProcess::StandardOutput);
    while (process.canReadLine()) {
      const auto match = progress.match(QString::fromLatin1(process.readLine()));
      if (!match.hasMatch()) continue;
      const int second =
          match.captured(1).toInt() * 3600 + match.captured(2).toInt() * 60 + match.captured(3).toInt();
      const double now = processCpuMs(process.processId());
      if (feed == Feed::ClientComesAndGoes) {
        if (second < WarmUpSeconds || port.isEmpty()) continue;
        const int place = (second - WarmUpSeconds) % WindowSeconds;
        if (place == 0 && windowStart >= 0) {
          (client.isOpen() ? run.withClient : run.withoutClient)
              .push_back((now - windowStart) / (second - windowFrom));
          windowStart = -1;
        }
        if (place == 0 && second + WindowSeconds < seconds) {
          if (client.isOpen())
            client.close();
          else
            client.open(port);
        } else if (place == 1) {
          windowStart = now;
          windowFrom = second;
        }
      } else if (second == WarmUpSeconds) {
        windowStart = now;
        windowFrom = second;
      } else if (second == seconds - 1 && windowStart >= 0) {
        run.steadyMsPerS = (now - windowStart) / (second - windowFrom);
      }
    }
  }
  QCoreApplication::processEvents();
  if (process.exitCode() != 0) {
    std::fprintf(stderr, "kelvra-cli record failed: %s\n", process.readAllStandardError().constData());
    return {};
  }
  run.wholeMs = childrenCpuMs() - before;
  return run;
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QString cli = QStringLiteral(KELVRA_CLI);
  int runs = 5;
  int seconds = 20;
  for (int i = 1; i + 1 < argc; i += 2) {
    const QByteArray option = argv[i];
    if (option == "--cli") cli = QString::fromLocal8Bit(argv[i + 1]);
    if (option == "--runs") runs = std::max(1, atoi(argv[i + 1]));
    if (option == "--seconds") seconds = std::max(WarmUpSeconds + 3, atoi(argv[i + 1]));
  }
  // The paired recording is longer, as its figure sets windows of a few seconds against each other;
  // it holds at least two of each kind.
  const int pairedSeconds = std::max(2 * seconds, WarmUpSeconds + 4 * WindowSeconds + 1);
  std::vector<double> steadyWithout, steadyWith, wholeWithout, wholeWith, pairedWithout, pairedWith;
  long messages = 0;
  for (int r = 0; r < runs; ++r) {
    const Run plain = record(cli, seconds, Feed::Off);
    const Run fed = record(cli, seconds, Feed::OneClient);
    const Run paired = record(cli, pairedSeconds, Feed::ClientComesAndGoes);
    if (plain.steadyMsPerS < 0 || fed.steadyMsPerS < 0 || paired.withClient.empty() ||
        paired.withoutClient.empty())
      return 1;
    steadyWithout.push_back(plain.steadyMsPerS);
    steadyWith.push_back(fed.steadyMsPerS);
    wholeWithout.push_back(plain.wholeMs);
    wholeWith.push_back(fed.wholeMs);
    pairedWithout.insert(pairedWithout.end(), paired.withoutClient.begin(), paired.withoutClient.end());
    pairedWith.insert(pairedWith.end(), paired.withClient.begin(), paired.withClient.end());
    messages = fed.messages;
    std::printf(
        "run %d: steady %.2f / %.2f ms/s, paired %.2f / %.2f ms/s, whole run %.0f / %.0f ms without / "
        "with the feed (%ld samples sent)\n",
        r + 1, plain.steadyMsPerS, fed.steadyMsPerS, median(paired.withoutClient), median(paired.withClient),
        plain.wholeMs, fed.wholeMs, fed.messages);
  }
  const auto [low, high] = std::minmax_element(steadyWithout.begin(), steadyWithout.end());
  const auto [pairedLow, pairedHigh] = std::minmax_element(pairedWithout.begin(), pairedWithout.end());
  const Difference steady = pairedDifference(steadyWithout, steadyWith);
  const Difference paired = groupDifference(pairedWithout, pairedWith);
  const double samplesPerSecond = static_cast<double>(messages) / seconds;
  const auto perSample = [&](double ms) { return samplesPerSecond > 0 ? 1e3 * ms / samplesPerSecond : 0.0; };
  const auto verdict = [](const Difference &d) { return d.measurable() ? "measurable" : "not measurable"; };
  std::printf(
      "kelvra-cli record, 2 x 20 Hz, %d runs; differences are means with their 95 %% interval:\n"
      "  steady over %d s: without the feed %.2f ms/s (median; runs %.2f to %.2f), with the feed and one\n"
      "          client %.2f ms/s; difference %+.2f +- %.2f ms/s: %s (%.1f us per sample sent)\n"
      "  paired, %zu and %zu windows of %d s: without a client %.2f ms/s (median; windows %.2f to %.2f),\n"
      "          with it %.2f ms/s; difference %+.2f +- %.2f ms/s: %s (%.1f us per sample sent)\n"
      "  whole run: without %.0f ms, with %.0f ms (medians), difference %+.0f ms\n",
      runs, seconds, median(steadyWithout), *low, *high, median(steadyWith), steady.value, steady.within,
      verdict(steady), perSample(steady.value), pairedWithout.size(), pairedWith.size(), WindowSeconds - 1,
      median(pairedWithout), *pairedLow, *pairedHigh, median(pairedWith), paired.value, paired.within,
      verdict(paired), perSample(paired.value), median(wholeWithout), median(wholeWith),
      median(wholeWith) - median(wholeWithout));
  return 0;
}
