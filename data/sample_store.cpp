/*
 * Writes samples, fillers and event marks into the store and resets it between recordings. A
 * received sample waits in CurData until append copies it to the slot at DataCount; the two fill
 * functions put a replacement in that slot for a lost sample. The resets set the counts to zero
 * but leave the old records in the arrays, so DataCount decides which slots are valid.
 */
#include "data/sample_store.h"

#include <algorithm>

SampleStore::SampleStore() {
  resetForStartUp();
}

void SampleStore::clearEvents() {
  for (auto &list : EventList) std::fill(std::begin(list), std::end(list), -1);
}

void SampleStore::clearRecords() {
  DataLength = 0;
  for (int ch = 0; ch < 2; ++ch) {
    MemoryFull[ch] = false;
    DataCount[ch] = 0;
    DataId[ch].clear();
  }
  clearEvents();
  Saved = true;
  CursorIndex = -1;
  SelectedCh = 0;
}

void SampleStore::resetForRealTime() {
  clearRecords();
  FirstPacket[0] = FirstPacket[1] = false;
}

void SampleStore::resetForUpload() {
  clearRecords();
  StorageCount = 0;
}

void SampleStore::resetForStartUp() {
  Saved = true;
  DataLength = 0;
  CursorIndex = -1;
  for (int ch = 0; ch < 2; ++ch) {
    TargetId[ch].clear();
    DataCount[ch] = 0;
    MemoryFull[ch] = PacketLost[ch] = CommLost[ch] = FirstPacket[ch] = false;
  }
  clearEvents();
  BlankData = SAMPLE_DATA_TYPE{};
  BlankData.status = StatusError | StatusNoData;
}

// DataCount is both the next free slot and the index written into the record, so the two agree.
void SampleStore::append(int ch) {
  int &count = DataCount[ch];
  if (count >= MaxSamples) return;
  SAMPLE_DATA_TYPE &sample = CurData[ch];
  if (count == 0) StartTime[ch] = sample.time;
  sample.index = count;
  LastTime[ch] = sample.time;
  Samples[ch][count] = sample;
  ++count;
  if (count >= MaxSamples) MemoryFull[ch] = true;
  DataLength = std::max(DataLength, count);
}

void SampleStore::fillRepeat(int ch) {
  int &count = DataCount[ch];
  // Stopping one slot early leaves room for a real sample: at a count of 575999 nothing is filled,
  // and the next append takes that slot and sets MemoryFull.
  if (count == 0 || count >= MaxSamples - 1) return;
  SAMPLE_DATA_TYPE copy = Samples[ch][count - 1];
  copy.index = count;
  // The event belongs to the original record; copying the bit would show it twice.
  copy.status &= static_cast<uint16_t>(~StatusEvent);
  Samples[ch][count] = copy;
  ++count;
}

bool SampleStore::fillBlank(int ch) {
  int &count = DataCount[ch];
  if (count >= MaxSamples - 1) return false;
  SAMPLE_DATA_TYPE filler = BlankData;
  filler.seq = count > 0 ? Samples[ch][count - 1].seq : CurData[ch].seq;
  filler.index = count;
  filler.time = CurData[ch].time;
  filler.vbat = CurData[ch].vbat;
  Samples[ch][count] = filler;
  ++count;
  return true;
}

// The first -1 ends the list, so entries must stay packed from the front.
void SampleStore::addEvent(int *list, int value) {
  for (int i = 0; i < EventListUsed; ++i) {
    if (list[i] == value) return;
    if (list[i] == -1) {
      list[i] = value;
      return;
    }
  }
}

void SampleStore::addOperatorEvent() {
  if (DataLength == 0) return;
  addEvent(EventList[OperatorEvents], DataLength);
}

void SampleStore::addDeviceEvent(int ch, int value) {
  addEvent(EventList[1 + ch], value);
}
