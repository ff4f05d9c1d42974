#pragma once

#include <cstdint>

#include "control/upload_progress.h"
#include "data/acquisition.h"
#include "data/activity.h"
#include "data/recording.h"
#include "data/view_state.h"
#include "protocol/packet_decoding.h"
#include "ui/measurement_screen_state.h"

// Decides what becomes of each decoded sample: when a channel starts recording, the times of
// uploaded records, repeats and losses by sequence number with filler records, device events,
// the append itself, and when the chart is repainted or the upload evaluated.
class SampleAcceptance {
 public:
  SampleAcceptance(Recording &store, const MeasurementActivity &activity, const AcquisitionSettings &settings,
                   const ViewState &view, MeasurementScreenState &screen, UploadProgress &upload);

  // A 29-byte measurement sample of channel ch; `left` counts the bytes of the notification after
  // this packet (below 10 means it was the last one).
  void acceptSample(int ch, PacketBody body, int left);
  // The sensor-check sample already decoded into current[ch].
  void acceptCheckSample(int ch, int left);

  // Packets of the channel not highlighted since the last repaint triggered here.
  int repaintCount = 0;

 private:
  bool mayRecord(int ch);
  bool checkSequence(int ch);
  void afterAppend(int ch, int left);
  void pace(int ch, int left);

  Recording &store;
  const MeasurementActivity &activity;
  const AcquisitionSettings &settings;
  const ViewState &view;
  MeasurementScreenState &screen;
  UploadProgress &upload;
};
