// Times the measurement file's writer and reader on a full two-channel store (576000 samples per
// channel) against a printf-based writer of the same file, and checks that both writers agree to
// the byte. Run from a Release or RelWithDebInfo build: build/bench/csv_bench [folder]

#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <vector>

#include "data/date_time.h"
#include "files/csv/csv_reader.h"
#include "files/csv/csv_writer.h"
#include "full_store.h"

namespace {

// The rows each event list marks, looked up per row in constant time.
std::vector<uint8_t> markedRows(const int *list, int rows) {
  // The list must end with -1. Entries at or past the row count are passed over, so a mark beyond
  // the recording can't write outside the vector.
  std::vector<uint8_t> marked(static_cast<size_t>(rows), 0);
  for (int i = 0; list[i] != -1; ++i)
    if (list[i] >= 0 && list[i] < rows) marked[static_cast<size_t>(list[i])] = 1;
  return marked;
}

// The same file with fprintf, field by field as a straightforward writer would.
bool writeWithPrintf(const QString &path, const Recording &store, const AcquisitionSettings &settings) {
  // Binary mode keeps each "\r\n" below exactly as written, which the byte comparison depends on.
  FILE *f = std::fopen(QFile::encodeName(path).constData(), "wb");
  if (f == nullptr) return false;
  const int interval = RateInterval[settings.rateIndex];
  const DateTimeParts start[2] = {decodeDateTime(store.startTime[0]), decodeDateTime(store.startTime[1])};
  const DateTimeParts last[2] = {decodeDateTime(store.lastTime[0]), decodeDateTime(store.lastTime[1])};
  std::fprintf(f, "S/N,%s,RATE,%d,TH,%4.1f,RANGE,%d,%d,,,,,,,S/N,%s,TH,%4.1f\r\n",
               qPrintable(store.dataSerial[0]), interval, settings.fatThick[0],
               AccRangeTable[settings.accRange], GyroRangeTable[settings.gyroRange],
               qPrintable(store.dataSerial[1]), settings.fatThick[1]);
  // One pass writes the START line, the next the END line. "END  " is padded to the five letters
  // of "START" so that the dates line up.
  for (const auto &[keyword, t] : {std::pair{"START", start}, std::pair{"END  ", last}}) {
    std::fprintf(f, "%s %4d/%.2d/%.2d %.2d:%.2d:%.2d", keyword, t[0].year, t[0].month, t[0].day, t[0].hour,
                 t[0].minute, t[0].second);
    std::fprintf(f, ",,,,,,,,,,,,,,,%s %4d/%.2d/%.2d %.2d:%.2d:%.2d\r\n", keyword, t[1].year, t[1].month,
                 t[1].day, t[1].hour, t[1].minute, t[1].second);
  }
  std::fputs(",,CH1,,,,,,,,,,,,,CH2\r\nTIME,SEQ", f);
  for (int c = 0; c < 2; ++c)
    std::fputs(
        ",BATT[V],EVENT,ERROR,OXHb[mM],DXHb[mM],TOHb[mM],Sto2[%],AccX[G],AccY[G],AccZ[G],GyrX[deg/s],"
        "GyrY[deg/s],GyrZ[deg/s]",
        f);
  std::fputs("\r\n", f);
  // List 0 holds the first channel's S1 marks; lists 1 and 2 hold the S2 marks of the first and
  // second channel.
  const std::vector<uint8_t> marked[3] = {markedRows(store.eventList(0), store.length()),
                                          markedRows(store.eventList(1), store.length()),
                                          markedRows(store.eventList(2), store.length())};
  for (int k = 0; k < store.length(); ++k) {
    // The row number is widened before it is multiplied, so a long interval can't overflow int.
    // With an interval of 50 ms, row 72020 gives 3601 s and prints as 01:00:01.
    const long long t = static_cast<long long>(k) * interval / 1000;
    std::fprintf(f, "%.2lld:%.2lld:%.2lld,%d", t / 3600, t % 3600 / 60, t % 60, k);
    for (int c = 0; c < 2; ++c) {
      const Sample &s = store.samples(c)[k];
      // The count is tested first, so the status of a row past the channel's end isn't read. A
      // blank channel still gets its thirteen commas, one for each column, or the second channel
      // would shift left.
      if (k >= store.count(c) || (s.status & StatusNoData) != 0) {
        std::fputs(",,,,,,,,,,,,,", f);
        continue;
      }
      // S1 wins where a row of the first channel has both marks, and the second channel can show
      // only S2. In the filled store, row 500 is S1 and row 507 S2 for the first channel, and row
      // 509 S2 for the second.
      const char *event = c == 0 && marked[0][k] ? "S1" : marked[1 + c][k] ? "S2" : "";
      // StO2 is stored as a fraction and written in percent: 0.5 becomes " 50.00".
      std::fprintf(f, ",%3.1f,%s,%s,%7.4f,%7.4f,%7.4f,%6.2f,%7.3f,%7.3f,%7.3f,%7.1f,%7.1f,%7.1f", s.vbat,
                   event, (s.status & StatusError) != 0 ? "E" : "", s.oxhb, s.dxhb, s.tohb, s.sto2 * 100.0,
                   s.acc[0], s.acc[1], s.acc[2], s.gyr[0], s.gyr[1], s.gyr[2]);
    }
    std::fputs("\r\n", f);
  }
  // fclose writes out what is still buffered, so a failure that shows only then still counts as a
  // failed write.
  return std::fclose(f) == 0;
}

bool sameFiles(const QString &a, const QString &b) {
  QFile fa(a), fb(b);
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size()) return false;
  // Static, as two 64 KiB buffers are large for the stack; calls therefore share them and must not
  // overlap.
  static char bufferA[1 << 16], bufferB[1 << 16];
  for (;;) {
    const qint64 na = fa.read(bufferA, sizeof bufferA);
    const qint64 nb = fb.read(bufferB, sizeof bufferB);
    if (na != nb || std::memcmp(bufferA, bufferB, static_cast<size_t>(na)) != 0) return false;
    // Both files have the same size and end together, so an empty read without a difference before
    // it means they are equal.
    if (na <= 0) return true;
  }
}

long maxResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in KiB. It is a high-water mark that doesn't fall when memory is freed,
  // so two readings show only how far the peak rose between them.
  return usage.ru_maxrss / 1024;
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir temporary;
  // Without an argument the files go to the temporary folder and vanish with it at exit; in a
  // given folder they stay.
  const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path());
  const QString ours = folder.filePath(QStringLiteral("csv_bench_writer.csv"));
  const QString baseline = folder.filePath(QStringLiteral("csv_bench_printf.csv"));

  Recording store;
  AcquisitionSettings settings;
  fillStore(store, settings);
  // Read after the store is filled, so that the first store isn't counted in the growth.
  const long residentBefore = maxResidentMiB();

  QElapsedTimer timer;
  // The body writer into a plain file, as the printf writer below writes one.
  timer.start();
  CsvWriteResult written;
  {
    // The file closes at the end of this block, before the clock is read, so flushing it is part
    // of the measured time.
    QFile file(ours);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    written = csv::writeMeasurementCsv(store, settings, file);
  }
  const double writeSeconds = timer.nsecsElapsed() / 1e9;
  if (!written.ok()) {
    std::fprintf(stderr, "writer failed: %s\n", qPrintable(written.message));
    return 1;
  }
  // What Save does: the same through a temporary file that is synced to disk and then takes the name.
  timer.restart();
  // This replaces the file just written, so the comparison and the reader below work on the saved
  // version.
  const CsvWriteResult saved = csv::writeMeasurementCsvFile(ours, store, settings);
  const double saveSeconds = timer.nsecsElapsed() / 1e9;
  if (!saved.ok()) return 1;

  timer.restart();
  if (!writeWithPrintf(baseline, store, settings)) {
    std::fputs("printf writer failed\n", stderr);
    return 1;
  }
  const double printfSeconds = timer.nsecsElapsed() / 1e9;
  const bool identical = sameFiles(ours, baseline);

  Recording readBack;
  AcquisitionSettings readSettings;
  ViewState view;
  timer.restart();
  const CsvReadResult read = csv::readMeasurementCsvFile(ours, readBack, readSettings, view);
  const double readSeconds = timer.nsecsElapsed() / 1e9;
  const long residentAfter = maxResidentMiB();

  std::printf("file size           %.1f MiB, %d rows, two channels\n", QFileInfo(ours).size() / 1048576.0,
              written.rows);
  std::printf("writer              %.3f s\n", writeSeconds);
  std::printf("writer, safe replace %.3f s  (temporary file, synced to disk, renamed)\n", saveSeconds);
  std::printf("printf baseline     %.3f s  (writer %.1fx faster)\n", printfSeconds,
              printfSeconds / writeSeconds);
  std::printf("reader              %.3f s  (%s, DataLength %d, DataCount %d/%d)\n", readSeconds,
              read.ok() ? "ok" : qPrintable(read.message), readBack.length(), readBack.count(0),
              readBack.count(1));
  std::printf("files identical     %s\n", identical ? "yes" : "NO");
  const double storeMiB = 2.0 * SampleSlots * sizeof(Sample) / 1048576.0;
  std::printf(
      "peak memory growth  %ld MiB while writing and reading (the second store is %.0f MiB, the file %.0f "
      "MiB)\n",
      residentAfter - residentBefore, storeMiB, QFileInfo(ours).size() / 1048576.0);
  // A writer time of 0.5 s needs a printf time of at least 1.5 s. The safe-replace time and the
  // memory growth are printed but don't decide the result.
  const bool met =
      identical && read.ok() && writeSeconds < 0.7 && printfSeconds >= 3 * writeSeconds && readSeconds < 1.0;
  std::printf("targets             %s\n", met ? "met" : "NOT met");
  return met ? 0 : 1;
}
