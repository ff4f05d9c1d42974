// A full 8-hour two-channel recording (576000 samples per channel at 20 Hz) stored through the
// store with the journal attached, as measurement control runs it: the time per stored record, the
// journal's size against the record in memory, and the time to read it back. The sync runs once
// per 20 samples of a channel, as the one-second timer does. Run from a Release or RelWithDebInfo
// build: build/bench/journal_bench [folder]

#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "cli/headless.h"
#include "control/record_journal.h"
#include "files/journal/journal_load.h"

namespace {

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir temporary;
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();

  Recording store;
  AcquisitionSettings settings;
  ManualClock clock(encodeDateTime(2026, 12, 15, 21, 0, 0));
  MeasurementScreenState screen;
  tellStatusMessages(screen, "bench");
  RecordJournal journal(store, settings, clock, screen);
  journal.setFolder(folder);
  store.channelCount = 2;
  store.targetId[0] = QStringLiteral("230415-101");
  store.targetId[1] = QStringLiteral("230415-102");
  journal.open(journal::Header::RealTime);

  QElapsedTimer wall;
  wall.start();
  const double cpuStart = cpuSeconds();
  for (int i = 0; i < MaxSamples; ++i) {
    for (int ch = 0; ch < 2; ++ch) {
      Sample &s = store.current[ch];
      s.time = clock.now() + i * 50.0 / MsPerDay;
      s.seq = static_cast<uint8_t>(i);
      s.oxhb = 0.001f * static_cast<float>(i % 500);
      s.dxhb = -0.0005f * static_cast<float>(i % 300);
      s.tohb = s.oxhb + s.dxhb;
      s.sto2 = 0.6f;
      store.append(ch);
    }
    if (i % 20 == 19) journal.sync();
  }
  journal.close();
  const double cpu = cpuSeconds() - cpuStart;
  const qint64 ms = wall.elapsed();

  const qint64 journalBytes = QFileInfo(journal.path()).size();
  const qint64 memoryBytes = qint64{2} * MaxSamples * static_cast<qint64>(sizeof(Sample));
  std::printf("stored %d records with the journal: %lld ms wall, %.2f s CPU, %.0f ns CPU per record\n",
              2 * MaxSamples, static_cast<long long>(ms), cpu, cpu * 1e9 / (2.0 * MaxSamples));
  std::printf("at 2 x 20 Hz that is %.4f %% of one core\n", cpu / (8 * 3600.0) * 100.0);
  std::printf("journal %lld bytes, record in memory %lld bytes (%zu per sample): %.3f x\n",
              static_cast<long long>(journalBytes), static_cast<long long>(memoryBytes), sizeof(Sample),
              static_cast<double>(journalBytes) / static_cast<double>(memoryBytes));

  Recording back;
  AcquisitionSettings backSettings;
  wall.restart();
  const JournalLoad load = journal::loadJournal(journal.path(), back, backSettings);
  std::printf("read back %d rows in %lld ms (%s)\n", back.length(), static_cast<long long>(wall.elapsed()),
              load.ok() ? "ok" : qPrintable(load.message));
  journal.remove();
  return load.ok() && back.length() == MaxSamples ? 0 : 1;
}
