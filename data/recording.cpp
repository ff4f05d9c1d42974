#include "data/recording.h"

#include <algorithm>

Recording::Recording() {
  resetForStartUp();
}

void Recording::clearEvents() {
  for (auto &list : eventLists_) list.assign(std::max<size_t>(list.size(), EventListReserved + 1), -1);
  markNotes.clear();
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
  std::vector<int> &entries = eventLists_[list];
  const auto end = std::find(entries.begin(), entries.end(), -1);
  if (std::find(entries.begin(), end, value) != end) return;
  *end = value;
  if (end + 1 == entries.end()) entries.push_back(-1);
}

void Recording::addOperatorEvent(const MarkDetails &details) {
  if (length_ == 0) return;
  const int row = length_;
  addEvent(OperatorEvents, row);
  tellEvent(OperatorEvents, row);
  if (!details.label.isEmpty() || details.duration != 0 || details.channel != 0)
    describeMark(OperatorEvents, row, details);
}

void Recording::addDeviceEvent(int ch, int value) {
  addEvent(1 + ch, value);
  tellEvent(1 + ch, value);
}

bool Recording::listed(int list, int row) const {
  for (const int *entry = eventList(list); *entry != -1; ++entry)
    if (*entry == row) return true;
  return false;
}

void Recording::keepSorted(int list) {
  std::vector<int> &entries = eventLists_[list];
  std::sort(entries.begin(), std::find(entries.begin(), entries.end(), -1));
}

// The lists end at their first free entry, so the entries after a dropped one close up.
void Recording::dropEvent(int list, int row) {
  std::vector<int> &entries = eventLists_[list];
  const auto end = std::find(entries.begin(), entries.end(), -1);
  std::fill(std::remove(entries.begin(), end, row), end, -1);
}

const MarkDetails *Recording::detailsOf(int list, int row) const {
  for (const MarkNote &note : markNotes)
    if (note.list == list && note.row == row) return &note.details;
  return nullptr;
}

std::vector<Mark> Recording::marks() const {
  std::vector<Mark> all;
  for (int list = 0; list < 3; ++list) {
    for (const int *entry = eventList(list); *entry != -1; ++entry) {
      Mark mark;
      mark.row = *entry;
      mark.list = list;
      mark.source = list == OperatorEvents ? MarkSource::Operator : MarkSource::Sensor;
      if (const MarkDetails *details = detailsOf(list, mark.row)) mark.details = *details;
      if (list != OperatorEvents) mark.details.channel = list;
      all.push_back(mark);
    }
  }
  std::sort(all.begin(), all.end(),
            [](const Mark &a, const Mark &b) { return a.row != b.row ? a.row < b.row : a.list < b.list; });
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].details.label.isEmpty()) all[i].details.label = marks::defaultLabel(static_cast<int>(i) + 1);
  return all;
}

bool Recording::describeMark(int list, int row, const MarkDetails &details) {
  if (list < 0 || list > 2 || !listed(list, row) || !(details.duration >= 0) || details.channel < 0 ||
      details.channel > 2)
    return false;
  MarkDetails kept = details;
  kept.label = marks::cleanLabel(details.label);
  if (list != OperatorEvents) kept.channel = list;
  auto note = std::find_if(markNotes.begin(), markNotes.end(),
                           [&](const MarkNote &n) { return n.list == list && n.row == row; });
  if (note == markNotes.end())
    markNotes.push_back({list, row, kept});
  else
    note->details = kept;
  if (sink) sink->markDescribed(list, row, kept);
  return true;
}

void Recording::nameUnnamedMarks() {
  for (const Mark &m : marks()) {
    const MarkDetails *details = detailsOf(m.list, m.row);
    if (details == nullptr || details->label.isEmpty()) describeMark(m.list, m.row, m.details);
  }
}

bool Recording::addOperatorMark(int row, const MarkDetails &details) {
  if (row < 0 || row >= length_ || listed(OperatorEvents, row)) return false;
  addEvent(OperatorEvents, row);
  keepSorted(OperatorEvents);
  tellEvent(OperatorEvents, row);
  describeMark(OperatorEvents, row, details);
  return true;
}

bool Recording::moveOperatorMark(int row, int toRow) {
  if (!listed(OperatorEvents, row) || toRow < 0 || toRow >= length_ || listed(OperatorEvents, toRow))
    return false;
  std::replace(eventLists_[OperatorEvents].begin(), eventLists_[OperatorEvents].end(), row, toRow);
  keepSorted(OperatorEvents);
  for (MarkNote &note : markNotes)
    if (note.list == OperatorEvents && note.row == row) note.row = toRow;
  if (sink) sink->markMoved(OperatorEvents, row, toRow);
  return true;
}

bool Recording::deleteOperatorMark(int row) {
  if (!listed(OperatorEvents, row)) return false;
  dropEvent(OperatorEvents, row);
  std::erase_if(markNotes, [&](const MarkNote &n) { return n.list == OperatorEvents && n.row == row; });
  if (sink) sink->markMoved(OperatorEvents, row, -1);
  return true;
}
