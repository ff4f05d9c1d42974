#include "data/recording.h"

#include <algorithm>

Recording::Recording() {
  resetForStartUp();
}

void Recording::clearEvents() {
  for (auto &list : EventList) std::fill(std::begin(list), std::end(list), -1);
}

void Recording::clearForLoad() {
  DataCount[0] = DataCount[1] = 0;
  DataLength = 0;
  clearEvents();
}

void Recording::clearRecords() {
  DataLength = 0;
  for (int ch = 0; ch < 2; ++ch) {
    MemoryFull[ch] = false;
    DataCount[ch] = 0;
    DataId[ch].clear();
  }
  clearEvents();
  RecordFile.clear();
  Saved = true;
}

void Recording::resetForRealTime() {
  clearRecords();
  FirstPacket[0] = FirstPacket[1] = false;
}

void Recording::resetForUpload() {
  clearRecords();
  StorageCount = 0;
}

void Recording::resetForStartUp() {
  Saved = true;
  DataLength = 0;
  for (int ch = 0; ch < 2; ++ch) {
    TargetId[ch].clear();
    DataCount[ch] = 0;
    MemoryFull[ch] = PacketLost[ch] = CommLost[ch] = FirstPacket[ch] = false;
  }
  clearEvents();
}

void Recording::counted(int ch) {
  ++DataCount[ch];
  DataLength = std::max(DataLength, DataCount[ch]);
}

void Recording::tellRecord(int ch, RecordKind kind, const SAMPLE_DATA_TYPE &record) {
  if (sink) sink->recordStored(ch, kind, record);
  if (liveSink) liveSink->recordStored(ch, kind, record);
}

void Recording::tellEvent(int list, int value) {
  if (sink) sink->eventAdded(list, value);
  if (liveSink) liveSink->eventAdded(list, value);
}

void Recording::append(int ch) {
  const int count = DataCount[ch];
  if (count >= MaxSamples) return;
  SAMPLE_DATA_TYPE &sample = CurData[ch];
  if (count == 0) StartTime[ch] = sample.time;
  sample.index = count;
  LastTime[ch] = sample.time;
  Samples[ch][count] = sample;
  counted(ch);
  if (DataCount[ch] >= MaxSamples) MemoryFull[ch] = true;
  tellRecord(ch, RecordKind::Sample, sample);
}

void Recording::fillRepeat(int ch) {
  const int count = DataCount[ch];
  if (count == 0 || count >= MaxSamples - 1) return;
  SAMPLE_DATA_TYPE copy = Samples[ch][count - 1];
  copy.index = count;
  copy.status &= static_cast<uint16_t>(~StatusEvent);
  Samples[ch][count] = copy;
  counted(ch);
  tellRecord(ch, RecordKind::Repeat, copy);
}

bool Recording::fillBlank(int ch) {
  const int count = DataCount[ch];
  if (count >= MaxSamples - 1) return false;
  SAMPLE_DATA_TYPE filler = BlankData;
  filler.seq = count > 0 ? Samples[ch][count - 1].seq : CurData[ch].seq;
  filler.index = count;
  filler.time = CurData[ch].time;
  filler.vbat = CurData[ch].vbat;
  Samples[ch][count] = filler;
  counted(ch);
  tellRecord(ch, RecordKind::Blank, filler);
  return true;
}

void Recording::restoreRecord(int ch, const SAMPLE_DATA_TYPE &record) {
  if (DataCount[ch] >= MaxSamples) return;
  Samples[ch][DataCount[ch]] = record;
  counted(ch);
}

void Recording::appendRow(const SAMPLE_DATA_TYPE (&records)[2], const bool (&present)[2], int channels) {
  const int r = DataLength;
  if (r >= MaxSamples) return;
  for (int c = 0; c < channels; ++c) {
    Samples[c][r] = records[c];
    if (present[c]) DataCount[c] = r + 1;
  }
  DataLength = r + 1;
}

void Recording::addEvent(int list, int value) {
  int *entries = EventList[list];
  for (int i = 0; i < EventListUsed; ++i) {
    if (entries[i] == value) return;
    if (entries[i] == -1) {
      entries[i] = value;
      return;
    }
  }
}

void Recording::addOperatorEvent() {
  if (DataLength == 0) return;
  addEvent(OperatorEvents, DataLength);
  tellEvent(OperatorEvents, DataLength);
}

void Recording::addDeviceEvent(int ch, int value) {
  addEvent(1 + ch, value);
  tellEvent(1 + ch, value);
}
