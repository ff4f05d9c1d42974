/*
 * Keeps a running count of lost samples and turns it, with the record's sample counts, into the
 * text of the status line. The tally has to be updated from the store first; liveFigures then
 * combines both into plain numbers, which liveStatusText formats without looking at the store.
 */
#include "control/live_status.h"

#include <QCoreApplication>
#include <algorithm>

void LossTally::reset() {
  *this = LossTally{};
}

void LossTally::update(const Recording &store, Activity activity) {
  const bool filling = activity == Activity::RealTime;
  for (int ch = 0; ch < 2; ++ch) {
    const int count = store.count(ch);
    if (count < counted[ch]) reset();  // a new record
    const Sample *samples = store.samples(ch);
    // Resumes at the first uncounted sample and compares it with the last counted one, so a loss
    // between two updates is found too. Sample 0 has no predecessor and is skipped.
    for (int i = std::max(counted[ch], 1); i < count; ++i) {
      // The cast takes the difference modulo 256, so a wrap does no harm: 254 followed by 1 gives
      // 3, which means two samples are missing.
      const int step = static_cast<uint8_t>(samples[i].seq - samples[i - 1].seq);
      if (filling) {
        fillers[ch] += step == 0;
      } else if (step >= 2) {
        gaps[ch] += step - 1;
      }
    }
    counted[ch] = count;
  }
}

LiveFigures liveFigures(const Recording &store, int intervalMs, const LossTally &tally) {
  LiveFigures f;
  f.channels = std::clamp(store.channelCount, 0, 2);
  for (int ch = 0; ch < f.channels; ++ch) {
    ChannelFigures &c = f.ch[ch];
    c.stored = store.count(ch);
    c.elapsedMs = static_cast<qint64>(c.stored) * intervalMs;
    c.lost = tally.filled(ch) + tally.skipped(ch);
    // Fillers are already among the stored samples, so only the skipped ones are added: 98 stored
    // and 2 skipped give 100 expected.
    c.expected = c.stored + tally.skipped(ch);
  }
  return f;
}

QString liveStatusText(const LiveFigures &figures) {
  QString line;
  for (int ch = 0; ch < figures.channels; ++ch) {
    const ChannelFigures &c = figures.ch[ch];
    const double share =
        c.expected > 0 ? 100.0 * static_cast<double>(c.lost) / static_cast<double>(c.expected) : 0;
    if (!line.isEmpty()) line += QStringLiteral("     ");
    line += QCoreApplication::translate("LiveStatus", "CH%1 %2  %3 samples  lost %4 (%5%)")
                .arg(ch + 1)
                .arg(formatElapsed(std::max<qint64>(c.elapsedMs, 0) / 1000))
                .arg(c.stored)
                .arg(c.lost)
                .arg(share, 0, 'f', 1);
    if (c.signalDbm) line += QStringLiteral("  %1 dBm").arg(*c.signalDbm);
  }
  return line;
}

bool holdsUnsavedRecord(const Recording &store, Activity activity) {
  if (store.length() == 0) return false;
  // Asked before the saved flag, so incoming data counts as unsaved whatever the flag says.
  if (activity == Activity::Upload || activity == Activity::RealTime) return true;
  return !store.saved;
}
