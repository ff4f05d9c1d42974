// What the operator waits for and what the program costs the machine, each measured on real
// processes: start to the first window next to a minimal Qt Widgets window started the same way (and,
// for information, the same window with one line of text), resident memory 2 s after the window is up,
// `kelvra-cli info` of a one-row file, and the CPU time of `kelvra-cli replay` of an eight-hour two-channel
// capture.
//
//   program_bench [--cli PATH/kelvra-cli] [--runs N]
//
// The windows open on the display, as the operator's would (run under Xvfb where there is none on
// screen); with no display at all they run offscreen, which leaves out the display server's share of
// a start. QT_QPA_PLATFORM chooses otherwise. The kelvra-cli figures need --cli.

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "app/desktop_program.h"
#include "app/main_window.h"
#include "files/csv/csv_writer.h"

namespace {

long residentKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray &line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return -1;
}

// Prints "shown" once the window is first exposed and painted, then "rss <KiB>" 2 s later, and ends.
class FirstExpose final : public QObject {
 public:
  explicit FirstExpose(QWidget &widget) : widget(widget) {}
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::Expose && !seen && widget.windowHandle()->isExposed()) {
      seen = true;
      QTimer::singleShot(0, [] {
        std::printf("shown %s\n", qPrintable(QGuiApplication::platformName()));
        std::fflush(stdout);
        QTimer::singleShot(2000, [] {
          std::printf("rss %ld\n", residentKiB());
          std::fflush(stdout);
          std::_Exit(0);  // closing the window would ask the operator first
        });
      });
    }
    return false;
  }

 private:
  QWidget &widget;
  bool seen = false;
};

// `mode` is "kelvra", "minimal" (a blank window) or "text" (the blank window with one line of text).
int runChild(int argc, char **argv, const char *mode) {
  QApplication app(argc, argv);
  std::unique_ptr<DesktopProgram> kelvra;
  std::unique_ptr<QWidget> minimal;
  QWidget *window = nullptr;
  if (qstrcmp(mode, "kelvra") == 0) {
    kelvra = std::make_unique<DesktopProgram>(false);
    window = &kelvra->window();
  } else {
    minimal = std::make_unique<QWidget>();
    minimal->resize(1008, 560);
    if (qstrcmp(mode, "text") == 0) new QLabel(QStringLiteral("Hello world"), minimal.get());
    window = minimal.get();
  }
  FirstExpose watch(*window);
  window->winId();
  window->windowHandle()->installEventFilter(&watch);
  window->show();
  return app.exec();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double childCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
         usage.ru_stime.tv_usec / 1e3;
}

struct WindowRun {
  double shownMs = -1;
  double cpuMs = -1;  // the child's user and system time, start to end
  long rssKiB = -1;
  QByteArray platform;
};

WindowRun startWindow(const QString &self, const char *mode) {
  const double cpuBefore = childCpuMs();
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer timer;
  timer.start();
  child.start(self, {QStringLiteral("--child"), QString::fromLatin1(mode)});
  WindowRun run;
  while (child.waitForReadyRead(30000)) {
    while (child.canReadLine()) {
      const QByteArray line = child.readLine().trimmed();
      if (line.startsWith("shown ")) {
        run.shownMs = timer.nsecsElapsed() / 1e6;
        run.platform = line.mid(6);
      }
      if (line.startsWith("rss ")) run.rssKiB = line.mid(4).toLong();
    }
    if (run.rssKiB >= 0) break;
  }
  child.waitForFinished(10000);
  run.cpuMs = childCpuMs() - cpuBefore;
  return run;
}

// A file with one row, as a one-sample measurement saves it.
QString writeOneRowFile(const QString &folder) {
  auto store = std::make_unique<Recording>();
  store->channelCount = 1;
  store->dataSerial[0] = QStringLiteral("Rk730-AB0001");
  store->current[0].time = encodeDateTime(2026, 1, 2, 3, 4, 5, 0);
  store->append(0);
  const QString path = folder + QStringLiteral("/one-row.csv");
  csv::writeMeasurementCsvFile(path, *store, AcquisitionSettings{});
  return path;
}

bool runCli(const QString &cli, const QStringList &args) {
  QProcess process;
  process.setStandardOutputFile(QProcess::nullDevice());
  process.start(cli, args);
  return process.waitForFinished(600000) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

void benchCli(const QString &cli, int runs) {
  QTemporaryDir folder;
  const QString oneRow = writeOneRowFile(folder.path());
  std::vector<double> info, infoCpu;
  for (int r = 0; r < runs; ++r) {
    QElapsedTimer timer;
    timer.start();
    const double before = childCpuMs();
    if (!runCli(cli, {QStringLiteral("info"), oneRow})) std::printf("kelvra-cli info failed\n");
    info.push_back(timer.nsecsElapsed() / 1e6);
    infoCpu.push_back(childCpuMs() - before);
  }
  std::printf("kelvra-cli info, one row        wall median %8.1f ms   (target <= 40 ms), cpu %.1f ms\n",
              median(info), median(infoCpu));

  const QString capture = folder.path() + QStringLiteral("/eight-hours.cap");
  const QString out = folder.path() + QStringLiteral("/eight-hours.csv");
  runCli(cli, {QStringLiteral("simulate"), QStringLiteral("--out"), capture, QStringLiteral("--seconds"),
               QStringLiteral("28800"), QStringLiteral("--channels"), QStringLiteral("2")});
  std::vector<double> replay;
  for (int r = 0; r < std::max(3, runs / 2); ++r) {  // one run moves with the machine by a third
    const double before = childCpuMs();
    if (!runCli(cli, {QStringLiteral("replay"), capture, QStringLiteral("--out"), out,
                      QStringLiteral("--channels"), QStringLiteral("2"), QStringLiteral("--id"),
                      QStringLiteral("AB0001,AB0002")}))
      std::printf("kelvra-cli replay failed\n");
    replay.push_back(childCpuMs() - before);
  }
  const auto [least, most] = std::minmax_element(replay.begin(), replay.end());
  std::printf(
      "kelvra-cli replay, 8 h, 2 ch    cpu median  %8.1f ms   (target <= 700 ms), runs %.0f-%.0f ms\n",
      median(replay), *least, *most);
}

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 3 && qstrcmp(argv[1], "--child") == 0) return runChild(argc, argv, argv[2]);

  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const qsizetype cliAt = args.indexOf(QStringLiteral("--cli"));
  const qsizetype runsAt = args.indexOf(QStringLiteral("--runs"));
  const int runs = runsAt > 0 && runsAt + 1 < args.size() ? std::max(1, args[runsAt + 1].toInt()) : 5;

  // A start takes a few hundred milliseconds, so one busy moment of the machine moves a single ratio
  // far: the windows start in turns, three times as often as asked, and the figures are medians,
  // with the range of the ratios of the turns beside them.
  const int windowRuns = 3 * runs;
  std::vector<double> minimalMs, textMs, programMs, minimalCpu, programCpu, ratios, rss;
  QByteArray platform;
  for (int r = 0; r < windowRuns; ++r) {
    const WindowRun minimal = startWindow(QCoreApplication::applicationFilePath(), "minimal");
    const WindowRun text = startWindow(QCoreApplication::applicationFilePath(), "text");
    const WindowRun program = startWindow(QCoreApplication::applicationFilePath(), "kelvra");
    minimalMs.push_back(minimal.shownMs);
    textMs.push_back(text.shownMs);
    programMs.push_back(program.shownMs);
    minimalCpu.push_back(minimal.cpuMs);
    programCpu.push_back(program.cpuMs);
    ratios.push_back(program.shownMs / minimal.shownMs);
    rss.push_back(program.rssKiB / 1024.0);
    platform = program.platform;
  }
  const auto [fewest, most] = std::minmax_element(ratios.begin(), ratios.end());
  std::printf("first window, minimal Qt        wall median %8.1f ms   (%d starts, platform %s)\n",
              median(minimalMs), windowRuns, platform.constData());
  std::printf(
      "first window, Kelvra            wall median %8.1f ms   %.2fx (target <= 1.5x), turns %.2f-%.2fx\n",
      median(programMs), median(programMs) / median(minimalMs), *fewest, *most);
  // For reading the ratio: the first line of text costs any window the loading of the fonts.
  std::printf("  for information: minimal Qt with one label %6.1f ms, Kelvra %.2fx that\n", median(textMs),
              median(programMs) / median(textMs));
  std::printf("start and 2 s idle, cpu         median %.1f ms minimal, %.1f ms Kelvra\n", median(minimalCpu),
              median(programCpu));
  std::printf("resident 2 s after the window   median      %8.1f MiB  (target <= 55 MB)\n", median(rss));
  if (cliAt > 0 && cliAt + 1 < args.size()) benchCli(args[cliAt + 1], runs);
  return 0;
}
