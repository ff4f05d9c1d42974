// What the operator waits for when opening a long record: a full two-channel eight-hour file opened
// in the program's window (from the open's start to the chart's first paint of the record) against
// `kelvra-cli info` reading the same file in a process of its own, with the longest time the window's
// event loop was kept from running during the open.
//
//   open_bench [--cli PATH/kelvra-cli] [--runs N] [--file FILE.csv]
//
// --file times a measurement file of one's own instead of the generated one.
// The window opens offscreen unless QT_QPA_PLATFORM or a display says otherwise.

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/desktop_program.h"
#include "app/main_window.h"
#include "control/program.h"
#include "files/csv/csv_writer.h"
#include "full_store.h"

namespace {

// The gaps between the ticks of a timer that fires whenever the event loop runs.
class LoopWatch final : public QObject {
 public:
  LoopWatch() {
    tick.setInterval(0);
    connect(&tick, &QTimer::timeout, this, [this] {
      longestMs = std::max(longestMs, sinceTick.nsecsElapsed() / 1e6);
      sinceTick.restart();
    });
  }
  void start() {
    longestMs = 0;
    sinceTick.start();
    tick.start();
  }
  double longestMs = 0;

 private:
  QTimer tick;
  QElapsedTimer sinceTick;
};

// Opens the file once the window is on the screen; prints "opened <ms> <longest gap ms>" at the
// chart's first paint of the record, and ends.
class OpenWatch final : public QObject {
 public:
  OpenWatch(MainWindow &window, QString path) : window(window), path(std::move(path)) {}
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Expose && watched == window.windowHandle() && !started &&
        window.windowHandle()->isExposed()) {
      started = true;
      QTimer::singleShot(0, this, [this] {
        loop.start();
        timer.start();
        window.openMeasurementFile(path);
      });
    }
    if (event->type() == QEvent::Paint && watched == chartCanvas() && started &&
        window.program.store().length() > 0) {
      const double ms = timer.nsecsElapsed() / 1e6;
      QTimer::singleShot(0, [ms, this] {
        std::printf("opened %.1f %.1f\n", ms, std::max(loop.longestMs, 0.0));
        std::fflush(stdout);
        std::_Exit(0);  // closing the window would ask the operator first
      });
    }
    return false;
  }
  QWidget *chartCanvas() const { return window.findChild<QWidget *>(QStringLiteral("chartCanvas")); }

 private:
  MainWindow &window;
  QString path;
  bool started = false;
  QElapsedTimer timer;
  LoopWatch loop;
};

int runChild(int argc, char **argv, const QString &path) {
  QApplication app(argc, argv);
  DesktopProgram kelvra(false);
  MainWindow &window = kelvra.window();
  OpenWatch watch(window, path);
  window.winId();
  window.windowHandle()->installEventFilter(&watch);
  watch.chartCanvas()->installEventFilter(&watch);
  window.show();
  return app.exec();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct OpenRun {
  double openedMs = -1;
  double longestGapMs = -1;
};

OpenRun openInWindow(const QString &self, const QString &path) {
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(self, {QStringLiteral("--child"), path});
  OpenRun run;
  while (run.openedMs < 0 && child.waitForReadyRead(60000))
    while (child.canReadLine()) {
      const QList<QByteArray> words = child.readLine().trimmed().split(' ');
      if (words.size() == 3 && words[0] == "opened") run = {words[1].toDouble(), words[2].toDouble()};
    }
  child.waitForFinished(10000);
  return run;
}

double infoMs(const QString &cli, const QString &path) {
  QProcess process;
  process.setStandardOutputFile(QProcess::nullDevice());
  QElapsedTimer timer;
  timer.start();
  process.start(cli, {QStringLiteral("info"), path});
  if (!process.waitForFinished(600000) || process.exitCode() != 0) return -1;
  return timer.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc == 3 && qstrcmp(argv[1], "--child") == 0)
    return runChild(argc, argv, QString::fromLocal8Bit(argv[2]));

  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  const qsizetype cliAt = args.indexOf(QStringLiteral("--cli"));
  const qsizetype runsAt = args.indexOf(QStringLiteral("--runs"));
  const int runs = runsAt > 0 && runsAt + 1 < args.size() ? std::max(1, args[runsAt + 1].toInt()) : 5;
  const QString cli = cliAt > 0 && cliAt + 1 < args.size() ? args[cliAt + 1] : QStringLiteral(KELVRA_CLI);

  const qsizetype fileAt = args.indexOf(QStringLiteral("--file"));
  QTemporaryDir folder;
  const QString path = fileAt > 0 && fileAt + 1 < args.size()
                           ? args[fileAt + 1]
                           : folder.filePath(QStringLiteral("eight-hours.csv"));
  if (fileAt < 0) {
    auto store = std::make_unique<Recording>();
    AcquisitionSettings settings;
    fillStore(*store, settings);
    csv::writeMeasurementCsvFile(path, *store, settings);
  }

  // The two are timed in turns, so that a busy moment of the machine moves both.
  std::vector<double> window, info, gaps, ratios;
  for (int r = 0; r < runs; ++r) {
    const double cliMs = infoMs(cli, path);
    const OpenRun open = openInWindow(QCoreApplication::applicationFilePath(), path);
    if (cliMs < 0 || open.openedMs < 0) {
      std::printf("a run failed (kelvra-cli info %.1f ms, window %.1f ms)\n", cliMs, open.openedMs);
      return 1;
    }
    info.push_back(cliMs);
    window.push_back(open.openedMs);
    gaps.push_back(open.longestGapMs);
    ratios.push_back(open.openedMs / cliMs);
  }
  const auto [fewest, most] = std::minmax_element(ratios.begin(), ratios.end());
  std::printf("kelvra-cli info, 8 h, 2 ch      wall median %8.1f ms   (%d runs)\n", median(info), runs);
  std::printf(
      "open in the window, to chart    wall median %8.1f ms   %.2fx (target <= 1.5x), runs %.2f-%.2fx\n",
      median(window), median(window) / median(info), *fewest, *most);
  std::printf("longest wait of the event loop  median      %8.1f ms\n", median(gaps));
  return 0;
}
