#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTimer>
#include <cstdio>

#include "ble/discovery_cycle.h"
#include "ble/status_block.h"
#include "cli/cli_platform.h"
#include "cli/command_specs.h"
#include "cli/commands.h"
#include "cli/headless.h"
#include "control/program.h"
#include "data/acquisition.h"
#include "data/clock.h"

namespace {

struct Heard {
  QString address;
  bool paired = false;
  ScanResponse response;  // the last advertisement
};

// The platform's scan events go to the discovery cycle, as on the Monitoring tab, and every
// sensor's last advertisement is kept for the listing (also of sensors the table does not take:
// unpaired ones and those without a status block).
class ScanEvents final : public BleEvents {
 public:
  explicit ScanEvents(DiscoveryCycle &discovery) : discovery(discovery) {}

  void deviceDiscovered(BleDevice &device, const ScanResponse &response) override {
    discovery.onAdvertisement(device, response);
    const QString name = device.deviceName();
    if (!name.startsWith(QLatin1StringView(DevicePrefix))) return;
    heard[name] = Heard{device.address(), device.paired(), response};
  }
  void discoveryFinished(const QList<BleDevice *> &devices) override { discovery.onScanFinished(devices); }
  void connected(BleDevice &) override {}
  void notified(const BleNotification &) override {}

  QMap<QString, Heard> heard;  // by name

 private:
  DiscoveryCycle &discovery;
};

QJsonObject describe(const QString &name, const Heard &heard) {
  QJsonObject line{{"name", name}, {"address", heard.address}, {"paired", heard.paired}};
  if (heard.response.rssi != 0) line["rssi"] = heard.response.rssi;
  QByteArray section;
  StatusBlock block;
  if (heard.response.tryGetValue(ScanResponse::ManufacturerSpecificData, section) &&
      decodeStatusBlock(section, block)) {
    // Only firmware that takes the automatic power-off time broadcasts the block.
    line["statusBlock"] =
        QJsonObject{{"status", block.word}, {"measuring", block.measuring},
                    {"rate", block.rate},   {"battery", qRound(block.vbat * 1000.0) / 1000.0},
                    {"sto2", block.sto2},   {"tohb", block.tohb},
                    {"count", block.count}, {"firmware", "auto-off"}};
  } else {
    line["statusBlock"] = QJsonValue::Null;
  }
  return line;
}

}  // namespace

int runScan(const QStringList &args) {
  const cli::CommandLine line(cli::ScanCommand, args);
  if (line.ended) return *line.ended;
  double seconds = 5;
  bool simulate = false;
  bool ok = line.positional.isEmpty() && line.missingValue.isEmpty();
  for (qsizetype i = 0; ok && i < line.options.size(); ++i) {
    if (line.options[i].name == u"--simulate") {
      simulate = true;
    } else {
      seconds = line.options[i].value.toDouble(&ok);
      ok = ok && seconds > 0 && seconds < 86400;
    }
  }
  if (!ok) {
    std::fprintf(stderr, "%s%s", cli::ScanCommand.usage, cli::ScanCommand.about);
    return 2;
  }

  const std::unique_ptr<BlePlatform> platform = makeCliPlatform(simulate);
  HeadlessOperator op("scan", QString());
  SystemClock clock;
  Program program(platform.get(), clock, op);
  DiscoveryCycle &discovery = *program.discovery();
  ScanEvents events(discovery);
  platform->setEvents(&events);

  // The Monitoring tab's scans, one after the other, for the time asked.
  discovery.setMonitoringActive(true);
  discovery.onTabChanged();
  if (!discovery.watchdog().isActive()) return 2;  // the cycle has told the platform's reason
  bool done = false;
  QTimer::singleShot(static_cast<int>(seconds * 1000), [&] {
    discovery.setMonitoringActive(false);
    platform->cancelDiscovery();
    done = true;
  });
  while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

  for (auto it = events.heard.cbegin(); it != events.heard.cend(); ++it) {
    std::fprintf(stdout, "%s\n",
                 QJsonDocument(describe(it.key(), it.value())).toJson(QJsonDocument::Compact).constData());
  }
  std::fflush(stdout);
  return 0;
}
