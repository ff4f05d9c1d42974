/*
 * Finds the channel a notification belongs to, has its bytes reassembled, and sends each finished
 * body on by length and mode. Check samples are decoded here, measurement samples are passed to
 * the acceptance object, and during an upload a body that arrives while StorageCount is 0 is read
 * as the log header.
 */
#include "protocol/packet_receiver.h"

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

void PacketReceiver::BluetoothLE1CharacteristicRead(const BleNotification &notification) {
  if (notification.characteristic != NotifyUUID) return;
  for (int ch = 0; ch < 2; ++ch) {
    // The device is matched by address, so links must hold the same object that the platform names
    // in the notification.
    if (!links.Connected[ch] || links.Device[ch] != &notification.device) continue;
    const QByteArray &bytes = notification.bytes;
    receive(ch, reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<size_t>(bytes.size()));
    return;
  }
}

void PacketReceiver::receive(int ch, const uint8_t *data, size_t size) {
  // The activity is asked again at each packet's end, so packets left in a notification are
  // dropped once it stops.
  reassembly.feed(
      ch, data, size, [this] { return activity.active(); },
      [this](int channel, int left) { CheckPacket(channel, left); });
}

void PacketReceiver::CheckPacket(int ch, int left) {
  const int length = reassembly.RxLength[ch];
  // Returns before NoDataTicks is reset, so a body of the wrong length does not count as a sign of
  // life. Log headers pass too, being as long as samples.
  if (length != (store.CheckMode ? CheckBodyLength : SampleBodyLength)) return;
  const uint8_t *body = reassembly.RxBuffer[ch];
  links.NoDataTicks[ch] = 0;
  SAMPLE_DATA_TYPE &sample = store.CurData[ch];
  // During an upload the arrival time means nothing; acceptLogHeader stores the recording's start
  // time here instead.
  if (!activity.uploading()) sample.time = clock.now();
  if (store.DataId[ch].isEmpty()) store.DataId[ch] = store.TargetId[ch];
  if (store.CheckMode) {
    decodeCheckSample(body, sample);
    acceptance.acceptCheckSample(ch, left);
  } else if (activity.uploading() && store.StorageCount == 0) {
    acceptLogHeader(ch, body);
  } else {
    acceptance.acceptSample(ch, body, left);
  }
}

void PacketReceiver::acceptLogHeader(int ch, const uint8_t *body) {
  LogHeader header;
  // A refused header changes no setting and leaves StorageCount at 0, so the next body is tried as
  // a header again.
  if (!decodeLogHeader(body, header)) return;
  settings.RateIndex = header.RateIndex;
  settings.FatThick[ch] = header.FatThick;
  settings.AccRange = header.AccRange;
  settings.GyroRange = header.GyroRange;
  store.StorageCount = header.RecordCount;
  if (header.RecordCount != 0) store.CurData[ch].time = EncodeBCDdate(header.StartDate, header.StartTime);
  upload.CheckProgress();
}
