#include "data/recording.h"

#include <algorithm>

Recording::Recording() {
  resetForStartUp();
}

void Recording::clearEvents() {
  for (auto &list : eventLists_) std::fill(std::begin(list), std::end(list), -1);
}

void Recording::clearForLoad() {
  counts_[0] = counts_[1] = 0;
  length_ = 0;
  clearEvents();
}

void Recording::clearRecords() {
  length_ = 0;
  for (int ch = 0; ch < 2; ++ch) {
    memoryFull_[ch] = false;
    counts_[ch] = 0;
    dataId[ch].clear();
  }
  clearEvents();
  recordFile.clear();
  saved = true;
}

void Recording::resetForRealTime() {
  clearRecords();
  firstPacket[0] = firstPacket[1] = false;
}

void Recording::resetForUpload() {
  clearRecords();
  storageCount = 0;
}

void Recording::resetForStartUp() {
  saved = true;
  length_ = 0;
  for (int ch = 0; ch < 2; ++ch) {
    targetId[ch].clear();
    counts_[ch] = 0;
    memoryFull_[ch] = packetLost[ch] = commLost[ch] = firstPacket[ch] = false;
  }
  clearEvents();
}

void Recording::counted(int ch) {
  ++counts_[ch];
  length_ = std::max(length_, counts_[ch]);
}

void Recording::tellRecord(int ch, RecordKind kind, const Sample &record) {
  if (sink) sink->recordStored(ch, kind, record);
  if (liveSink) liveSink->recordStored(ch, kind, record);
}

void Recording::tellEvent(int list, int value) {
  if (sink) sink->eventAdded(list, value);
  if (liveSink) liveSink->eventAdded(list, value);
}

void Recording::append(int ch) {
  const int count = counts_[ch];
  if (count >= MaxSamples) return;
  Sample &sample = current[ch];
  if (count == 0) startTime[ch] = sample.time;
  sample.index = count;
  lastTime[ch] = sample.time;
  records_[ch][count] = sample;
  counted(ch);
  if (counts_[ch] >= MaxSamples) memoryFull_[ch] = true;
  tellRecord(ch, RecordKind::Sample, sample);
}

void Recording::fillRepeat(int ch) {
  const int count = counts_[ch];
  if (count == 0 || count >= MaxSamples - 1) return;
  Sample copy = records_[ch][count - 1];
  copy.index = count;
  copy.status &= static_cast<uint16_t>(~StatusEvent);
  records_[ch][count] = copy;
  counted(ch);
  tellRecord(ch, RecordKind::Repeat, copy);
}

bool Recording::fillBlank(int ch) {
  const int count = counts_[ch];
  if (count >= MaxSamples - 1) return false;
  Sample filler = BlankData;
  filler.seq = count > 0 ? records_[ch][count - 1].seq : current[ch].seq;
  filler.index = count;
  filler.time = current[ch].time;
  filler.vbat = current[ch].vbat;
  records_[ch][count] = filler;
  counted(ch);
  tellRecord(ch, RecordKind::Blank, filler);
  return true;
}

void Recording::restoreRecord(int ch, const Sample &record) {
  if (counts_[ch] >= MaxSamples) return;
  records_[ch][counts_[ch]] = record;
  counted(ch);
}

void Recording::appendRow(const Sample (&records)[2], const bool (&present)[2], int channels) {
  const int r = length_;
  if (r >= MaxSamples) return;
  for (int c = 0; c < channels; ++c) {
    records_[c][r] = records[c];
    if (present[c]) counts_[c] = r + 1;
  }
  length_ = r + 1;
}

void Recording::addEvent(int list, int value) {
  int *entries = eventLists_[list];
  for (int i = 0; i < EventListUsed; ++i) {
    if (entries[i] == value) return;
    if (entries[i] == -1) {
      entries[i] = value;
      return;
    }
  }
}

void Recording::addOperatorEvent() {
  if (length_ == 0) return;
  addEvent(OperatorEvents, length_);
  tellEvent(OperatorEvents, length_);
}

void Recording::addDeviceEvent(int ch, int value) {
  addEvent(1 + ch, value);
  tellEvent(1 + ch, value);
}
