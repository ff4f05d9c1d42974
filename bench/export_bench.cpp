// Times `kelvra-cli export` of a full two-channel eight-hour file to SNIRF, EDF+ and FIT against
// `kelvra-cli convert` of the same file (all read the CSV; convert writes it again) and compares the
// file sizes, for a record like a sensor's and for uniform noise. Run from a Release or RelWithDebInfo
// build: build/bench/export_bench [folder [kelvra-cli]]

#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "files/csv/csv_writer.h"
#include "full_store.h"
#include "tests/support/recording_access.h"

namespace {

constexpr int Runs = 3;

// Processor time of the finished child processes; on a shared machine it says more than the clock.
double childrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Timing {
  double wall = 1e9;  // the fastest run
  double cpu = 1e9;   // the run with the least processor time
};

// Runs kelvra-cli with these arguments Runs times; wall < 0 when a run fails.
Timing fastestRun(const QString &cli, const QStringList &args) {
  Timing best;
  for (int i = 0; i < Runs; ++i) {
    QElapsedTimer timer;
    timer.start();
    const double cpuBefore = childrenCpuSeconds();
    QProcess process;
    process.start(cli, args);
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
      std::fprintf(stderr, "kelvra-cli %s failed: %s\n", qPrintable(args.join(' ')),
                   process.readAllStandardError().constData());
      return {-1, -1};
    }
    best.wall = std::min(best.wall, timer.nsecsElapsed() / 1e9);
    best.cpu = std::min(best.cpu, childrenCpuSeconds() - cpuBefore);
  }
  return best;
}

// Eight hours as a sensor records them: slow haemoglobin drifts with a pulse, StO2 around 70 %, the
// accelerometer and gyroscope in whole counts of their ranges near rest; a lost sample now and then.
void fillRecorded(Recording &store, AcquisitionSettings &settings) {
  fillStore(store, settings);  // header, events and fillers; the values are replaced below
  std::mt19937 random(4242);
  std::normal_distribution<double> noise(0.0, 1.0);
  const double accStep = accScale(settings.accRange), gyroStep = gyroScale(settings.gyroRange);
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < MaxSamples; ++i) {
      Sample &s = RecordingAccess::record(store, c, i);
      if ((s.status & StatusNoData) != 0) continue;
      const double t = i * 0.05;
      const double drift = 0.02 * std::sin(t / 600.0 + c), pulse = 0.003 * std::sin(t * 2 * M_PI * 1.2);
      s.oxhb = static_cast<float>(0.05 + drift + pulse + 0.0005 * noise(random));
      s.dxhb = static_cast<float>(0.02 - 0.5 * drift + 0.0005 * noise(random));
      s.tohb = s.oxhb + s.dxhb;
      s.sto2 = s.oxhb / s.tohb;
      const double rest[3] = {0.02, -0.05, 1.0};
      for (int a = 0; a < 3; ++a)
        s.acc[a] = static_cast<float>(std::round((rest[a] + 0.01 * noise(random)) / accStep) * accStep);
      for (float &g : s.gyr) g = static_cast<float>(std::round(2.0 * noise(random) / gyroStep) * gyroStep);
    }
  // The marks labelled from a few presets, as an operator places them: a SNIRF stim group a label.
  const QString presets[] = {QStringLiteral("cuff on"), QStringLiteral("cuff off"), QStringLiteral("rest")};
  int n = 0;
  for (const Mark &mark : store.marks()) store.describeMark(mark.list, mark.row, {presets[n++ % 3], 0, 0});
}

double mib(const QString &path) {
  return QFileInfo(path).size() / 1048576.0;
}

// Writes the record as a CSV file, then converts and exports that file with kelvra-cli to each
// format; true when every export took no more processor time than the conversion and the SNIRF file
// is the smaller.
bool compare(const char *title, void (*fill)(Recording &, AcquisitionSettings &), const QDir &folder,
             const QString &cli) {
  const QString csv = folder.filePath(QStringLiteral("export_bench.csv"));
  const QString again = folder.filePath(QStringLiteral("export_bench_converted.csv"));
  int rows = 0;
  {
    Recording store;
    AcquisitionSettings settings;
    fill(store, settings);
    rows = csv::writeMeasurementCsvFile(csv, store, settings).rows;
  }
  const Timing convert = fastestRun(cli, {QStringLiteral("convert"), csv, again});
  if (convert.wall < 0) return false;
  std::printf("%s: %d rows, two channels, 20 Hz (eight hours)\n", title, rows);
  std::printf("  kelvra-cli convert        %.3f s, %.3f s processor time  (best of %d)\n", convert.wall,
              convert.cpu, Runs);
  std::printf("  CSV file                  %.1f MiB\n", mib(again));
  bool met = true;
  for (const char *format : {"snirf", "edf", "fit"}) {
    const QString out = folder.filePath(QStringLiteral("export_bench.") + QLatin1String(format));
    const Timing exported = fastestRun(cli, {QStringLiteral("export"), csv, out});
    if (exported.wall < 0) return false;
    std::printf("  kelvra-cli export %-7s %.3f s, %.3f s processor time  (best of %d; %.2fx convert's)\n",
                format, exported.wall, exported.cpu, Runs, exported.cpu / convert.cpu);
    std::printf("  %-5s file                %.1f MiB  (%.0f%% of the CSV)\n", format, mib(out),
                100.0 * mib(out) / mib(again));
    met = met && exported.cpu <= convert.cpu;
    if (qstrcmp(format, "snirf") == 0) met = met && mib(out) < mib(again);
  }
  std::printf("  targets                   %s\n", met ? "met" : "NOT met");
  return met;
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir temporary;
  const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path());
  const QString cli = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(KELVRA_CLI);
  const bool recorded = compare("recorded-like signals", fillRecorded, folder, cli);
  // No sensor records full-precision noise in every column, and no operator leaves three thousand marks
  // unlabelled (each its own default label, so a stim group each); the figures show how far the export
  // falls behind when compression gains nothing, and the targets hold for the record above.
  compare("uniform noise (the worst case for compression; for information)", fillStore, folder, cli);
  return recorded ? 0 : 2;
}
