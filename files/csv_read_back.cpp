/*
 * Checks a saved measurement file by reading it back and passing both the record read and the one
 * in memory through the same CSV writer. The SHA-1 digests of the two texts decide, so a
 * difference that the file's rounding hides is no mismatch. An empty string means they agree;
 * otherwise it says what went wrong.
 */
#include "files/csv_read_back.h"

#include <QCryptographicHash>
#include <QIODevice>
#include <memory>

#include "files/csv_reader.h"
#include "files/csv_writer.h"

namespace {

// Takes the writer's bytes into a digest, so that a full record is compared without its text in memory.
class DigestDevice final : public QIODevice {
 public:
  DigestDevice() { open(QIODevice::WriteOnly); }
  QByteArray result() const { return hash.result(); }

 protected:
  qint64 readData(char *, qint64) override { return -1; }
  qint64 writeData(const char *data, qint64 length) override {
    hash.addData(QByteArrayView(data, length));
    return length;
  }

 private:
  QCryptographicHash hash{QCryptographicHash::Sha1};
};

QByteArray digestOf(const Recording &store, const AcquisitionSettings &settings) {
  DigestDevice device;
  writeMeasurementCsv(store, settings, device);
  return device.result();
}

struct ReadBack {
  Recording store;
  AcquisitionSettings settings;
  ViewState view;
};

}  // namespace

QString readBackMismatch(const QString &path, const Recording &store, const AcquisitionSettings &settings) {
  const auto back = std::make_unique<ReadBack>();
  const CsvReadResult read = readMeasurementCsvFile(path, back->store, back->settings, back->view);
  if (!read.ok()) return read.message;
  // Each side uses its own settings, so rate, thickness and ranges in the header are compared too.
  if (digestOf(back->store, back->settings) != digestOf(store, settings))
    return QStringLiteral("the values read differ from the recorded ones");
  return {};
}
