/*
 * Routes a sensor's notification to its channel, reassembles the bytes into packet bodies and
 * decodes each body by what is running: a sensor check, the log header that opens an upload, or a
 * sample. Check samples are decoded here into store.current[ch] and handed on to sample
 * acceptance, which decodes the other samples itself. During an upload the header is told from the
 * samples by storageCount still being 0.
 */
#include "control/packet_receiver.h"

#include "ble/ble_platform.h"
#include "protocol/packet_decoding.h"

PacketReceiver::PacketReceiver(Recording &store, const MeasurementActivity &activity,
                               AcquisitionSettings &settings, LinkState &links, const Clock &clock,
                               SampleAcceptance &acceptance, UploadProgress &upload)
    : store(store),
      activity(activity),
      settings(settings),
      links(links),
      clock(clock),
      acceptance(acceptance),
      upload(upload) {}

void PacketReceiver::onNotification(const BleNotification &notification) {
  if (notification.characteristic != NotifyUUID) return;
  for (int ch = 0; ch < 2; ++ch) {
    // Devices are matched by address, and a channel that is not connected takes nothing even if
    // its device pointer still matches.
    if (!links.connected[ch] || links.device[ch] != &notification.device) continue;
    const QByteArray &bytes = notification.bytes;
    receive(ch, reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<size_t>(bytes.size()));
    return;
  }
}

void PacketReceiver::receive(int ch, const uint8_t *data, size_t size) {
  reassembly.feed(
      ch, data, size, [this] { return activity.active(); },
      [this](int channel, PacketBody body, int left) { decodePacket(channel, body, left); });
}

void PacketReceiver::decodePacket(int ch, PacketBody body, int left) {
  // A body of another length than the running activity's is no packet of it.
  if (body.size() != static_cast<size_t>(store.checkMode ? CheckBodyLength : SampleBodyLength)) return;
  links.noDataTicks[ch] = 0;
  Sample &sample = store.current[ch];
  // An uploaded record gets no arrival time: acceptSample works its time out from the channel's
  // start and the record's index.
  if (!activity.uploading()) sample.time = clock.now();
  if (store.dataId[ch].isEmpty()) store.dataId[ch] = store.targetId[ch];
  if (store.checkMode) {
    if (packet::decodeCheckSample(body, sample)) acceptance.acceptCheckSample(ch, left);
  } else if (activity.uploading() && store.storageCount == 0) {
    acceptLogHeader(ch, body);
  } else {
    acceptance.acceptSample(ch, body, left);
  }
}

void PacketReceiver::acceptLogHeader(int ch, PacketBody body) {
  const std::optional<LogHeader> decoded = packet::decodeLogHeader(body);
  if (!decoded) return;
  const LogHeader &header = *decoded;
  settings.setFromSensor(header.rateIndex, header.accRange, header.gyroRange);
  settings.fatThick[ch] = header.fatThick;
  store.storageCount = header.recordCount;
  // The log's start time waits in current[ch] until the first sample makes it the channel's
  // startTime. An empty log leaves storageCount at 0, which checkProgress() reports as no data.
  if (header.recordCount != 0)
    store.current[ch].time = packet::decodeBcdDateTime(header.startDate, header.startTime);
  upload.checkProgress();
}
