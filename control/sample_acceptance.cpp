/*
 * Takes a packet through the recording rules to store.append(). acceptSample() waits for the start
 * condition, decodes into store.current[ch], files a device event, sets an upload's time and lets
 * checkSequence() fill gaps; a packet refused on the way returns before the append. After it,
 * pace() decides on a repaint, or the upload's progress is evaluated. Check samples skip these
 * rules except for the MaxSamples limit and the pacing.
 */
#include "control/sample_acceptance.h"

#include "data/info_label.h"
#include "protocol/packet_decoding.h"

SampleAcceptance::SampleAcceptance(Recording &store, const MeasurementActivity &activity,
                                   const AcquisitionSettings &settings, const ViewState &view,
                                   MeasurementScreenState &screen, UploadProgress &upload)
    : store(store), activity(activity), settings(settings), view(view), screen(screen), upload(upload) {}

// Two-channel start: recording begins with a packet of channel 0 once both sensors have sent,
// so both channels' sample 0 lie close together in time.
bool SampleAcceptance::mayRecord(int ch) {
  if (activity.uploading() || store.length() != 0) return true;
  if (store.channelCount == 2) {
    store.firstPacket[ch] = true;
    // If channel 0 sends first, its packet is dropped because firstPacket[1] is still false.
    // Channel 1's packet then sets that flag and is dropped too, and the next one of channel 0
    // begins the recording.
    if (ch == 1 || !store.firstPacket[1]) return false;
  }
  screen.recordingBegan();
  return true;
}

// Sequence rules for a sample after the first; false when the packet is dropped.
bool SampleAcceptance::checkSequence(int ch) {
  Sample &sample = store.current[ch];
  const int count = store.count(ch);
  // Needs at least one stored sample. The cast wraps the difference at 256: sequence 1 after 254
  // gives 3, so two packets are missing and two blanks go in.
  const int diff = static_cast<uint8_t>(sample.seq - store.samples(ch)[count - 1].seq);
  if (activity.uploading()) {
    if (diff == 0) return false;
    // An upload's gap is not filled, only flagged, and checkProgress() cancels the transfer on
    // that flag.
    if (diff >= 2) store.packetLost[ch] = true;
    return true;
  }
  // Sequence 0 with a difference of 1 is the ordinary wrap after 255, not a restart.
  if (sample.seq != 0 || diff == 1) {
    if (diff == 0) return false;
    if (diff == 2) {
      // A single missing packet is bridged by a repeat and does not count as a loss.
      store.fillRepeat(ch);
    } else if (diff >= 3) {
      store.packetLost[ch] = true;
      for (int i = 1; i < diff; ++i) {
        if (!store.fillBlank(ch)) break;
      }
    }
    return true;
  }
  // Sequence 0 out of turn: the sensor restarted its numbering. The sample goes where the time
  // since the channel's start puts it, with fillers up to there.
  store.packetLost[ch] = true;
  const qint64 expected = elapsedMilliseconds(store.startTime[ch], sample.time) / settings.interval();
  // With a 10 ms interval, 500 ms since the start give 50. If 40 samples are stored, blanks bring
  // the count to 49 and this sample follows; with 50 or more stored it is dropped.
  if (expected <= count) return false;
  while (store.count(ch) < expected - 1) {
    if (!store.fillBlank(ch)) break;
  }
  return true;
}

void SampleAcceptance::acceptSample(int ch, PacketBody body, int left) {
  if (!mayRecord(ch)) return;
  Sample &sample = store.current[ch];
  if (!packet::decodeSample(body, settings.accFactor(), settings.gyroFactor(), sample)) return;
  if (sample.status & StatusEvent) {
    store.addDeviceEvent(ch, store.count(ch));
    sample.status &= static_cast<uint16_t>(~StatusEvent);
  }
  const int count = store.count(ch);
  if (count >= MaxSamples) return;
  if (count == 0) {
    store.startTime[ch] = sample.time;
    screen.channelStarted(ch, infoLabelText(ch, store, settings));
  } else {
    // Record n lies n intervals after the first. The product is taken in 64 bits so that a long
    // log cannot overflow an int.
    if (activity.uploading())
      sample.time = addMilliseconds(store.startTime[ch], qint64{count} * settings.interval());
    if (!checkSequence(ch)) return;
  }
  store.append(ch);
  afterAppend(ch, left);
}

void SampleAcceptance::acceptCheckSample(int ch, int left) {
  if (store.count(ch) >= MaxSamples) return;
  store.append(ch);
  pace(ch, left);
}

void SampleAcceptance::afterAppend(int ch, int left) {
  if (activity.uploading()) {
    // Evaluated once per notification, at its last packet, and at the final announced record
    // whatever bytes follow it.
    if (left < 10 || store.length() == store.storageCount) upload.checkProgress();
    return;
  }
  pace(ch, left);
}

void SampleAcceptance::pace(int ch, int left) {
  const bool live = view.following();
  const int step = RedrawStep[settings.rateIndex];
  if (ch == view.selectedChannel) {
    repaintCount = 0;
    if (live ? left < 10 : store.count(ch) % step == 0) screen.requestRepaint();
    return;
  }
  ++repaintCount;
  // Each packet of the selected channel resets the count, so this channel triggers repaints only
  // while the selected one is silent: two packets in a row when live, otherwise a full step.
  if (live ? left < 10 && repaintCount > 1 : repaintCount >= step) {
    screen.requestRepaint();
    repaintCount = 0;
  }
}
