#include "files/csv/csv_read_back.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>
#include <cstring>
#include <memory>

#include "files/csv/csv_writer.h"

namespace csv {

namespace {

// Takes the writer's bytes and compares them with the file's as they come, so that a full record is
// compared without its text in memory. Every file the writer makes reads back as the store it was
// made from (the round-trip tests and the reader's fuzzer hold the writer to that), so a file equal
// to the writer's bytes for the store as it is now holds the record; a file that differs is no save,
// whether the disk lost bytes or the store changed while it was written.
class ComparingDevice final : public QIODevice {
 public:
  explicit ComparingDevice(QFile &file) : file(file) { open(QIODevice::WriteOnly); }
  bool same() const { return !differs; }

 protected:
  qint64 readData(char *, qint64) override { return -1; }
  qint64 writeData(const char *data, qint64 length) override {
    if (capacity < length) {
      capacity = length;
      buffer = std::make_unique<char[]>(static_cast<size_t>(capacity));
    }
    differs = differs || file.read(buffer.get(), length) != length ||
              std::memcmp(buffer.get(), data, static_cast<size_t>(length)) != 0;
    return length;
  }

 private:
  QFile &file;
  std::unique_ptr<char[]> buffer;
  qint64 capacity = 0;
  bool differs = false;
};

}  // namespace

QString readBackMismatch(const QString &path, const Recording &store, const AcquisitionSettings &settings) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QCoreApplication::translate("Files", "Unable to open %1: %2").arg(path, file.errorString());
  ComparingDevice expected(file);
  writeMeasurementCsv(store, settings, expected);
  char extra;
  if (!expected.same() || file.read(&extra, 1) != 0)
    return QStringLiteral("the values read differ from the recorded ones");
  return {};
}

}  // namespace csv
