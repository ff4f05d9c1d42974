/*
 * Stores samples in numbered slots per channel and keeps the marks set on them. The store methods
 * check for room, write the slot and raise the count and the shared length; for live data they
 * then tell the sinks, so a listener finds the record already in place. A mark is a row in one of
 * three sorted lists, and its details, if given, sit in a map keyed by list and row, so an edit
 * has to keep both in step. A reset has to precede a new measurement or upload, because writing
 * continues from the current counts.
 */
#include "data/recording.h"

#include <algorithm>

Recording::Recording() {
  resetForStartUp();
}

void Recording::clearEvents() {
  // A list that has grown keeps its size. The first call, from the constructor, gives the lists
  // their entries, which eventList() and addEvent() need for the closing -1.
  for (auto &list : eventLists_) list.assign(std::max<size_t>(list.size(), EventListReserved + 1), -1);
  markNotes.clear();
}

// A record read into the store is another one: the journal of the record before follows it no more.
void Recording::clearForLoad() {
  sink = nullptr;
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
  // Set before the copy, so that the stored record, current[ch] and the sinks agree on the index.
  sample.index = count;
  lastTime[ch] = sample.time;
  records_[ch][count] = sample;
  counted(ch);
  // The fillers stop at MaxSamples - 1 and so leave the last slot to a received sample, which
  // raises this flag.
  if (counts_[ch] >= MaxSamples) memoryFull_[ch] = true;
  tellRecord(ch, RecordKind::Sample, sample);
}

void Recording::fillRepeat(int ch) {
  const int count = counts_[ch];
  if (count == 0 || count >= MaxSamples - 1) return;
  Sample copy = records_[ch][count - 1];
  copy.index = count;
  // The event belongs to the sample that was received; its copy must not show it a second time.
  copy.status &= static_cast<uint16_t>(~StatusEvent);
  records_[ch][count] = copy;
  counted(ch);
  tellRecord(ch, RecordKind::Repeat, copy);
}

bool Recording::fillBlank(int ch) {
  const int count = counts_[ch];
  if (count >= MaxSamples - 1) return false;
  Sample filler = BlankData;
  // The number stays at that of the slot before, so a run of fillers does not advance it; an empty
  // channel takes it from current[ch].
  filler.seq = count > 0 ? records_[ch][count - 1].seq : current[ch].seq;
  filler.index = count;
  filler.time = current[ch].time;
  filler.vbat = current[ch].vbat;
  records_[ch][count] = filler;
  counted(ch);
  tellRecord(ch, RecordKind::Blank, filler);
  return true;
}

// Tells no sink and leaves startTime, lastTime and memoryFull_ as they are.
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
    // The count jumps to this row instead of growing by one: a channel with 3 records that misses
    // rows 3 and 4 and is present at row 5 gets count 6, and the two fillers between now count.
    if (present[c]) counts_[c] = r + 1;
  }
  length_ = r + 1;
}

namespace {

// A list's marks are its entries before the first -1, in increasing order: both are found by halving,
// so a record with a mark on every row reads in time.
template <typename Iterator>
Iterator firstFree(Iterator begin, Iterator end) {
  return std::partition_point(begin, end, [](int entry) { return entry != -1; });
}

}  // namespace

void Recording::addEvent(int list, int value) {
  std::vector<int> &entries = eventLists_[list];
  const auto end = firstFree(entries.begin(), entries.end());
  // Adding 5 to {3, 8, -1, -1} finds the 8, shifts it one entry on and writes 5 in its place: {3,
  // 5, 8, -1}.
  const auto at = std::lower_bound(entries.begin(), end, value);
  if (at != end && *at == value) return;
  std::copy_backward(at, end, end + 1);
  *at = value;
  // The shift above used the first free entry. If that was the last one, a new -1 has to follow,
  // or readers would run past the end; growing may move the list, so pointers from eventList() do
  // not outlast this call.
  if (end + 1 == entries.end()) entries.push_back(-1);
}

void Recording::addOperatorEvent(const MarkDetails &details) {
  if (length_ == 0) return;
  // Two calls before the next sample share this row: the list keeps one entry, and details given
  // later replace the earlier ones.
  const int row = length_;
  addEvent(OperatorEvents, row);
  tellEvent(OperatorEvents, row);
  // Has to follow addEvent, since describeMark refuses a row that is not listed. A plain mark gets
  // no map entry.
  if (!details.label.isEmpty() || details.duration != 0 || details.channel != 0)
    describeMark(OperatorEvents, row, details);
}

void Recording::addDeviceEvent(int ch, int value) {
  addEvent(1 + ch, value);
  tellEvent(1 + ch, value);
}

bool Recording::listed(int list, int row) const {
  const std::vector<int> &entries = eventLists_[list];
  return std::binary_search(entries.begin(), firstFree(entries.begin(), entries.end()), row);
}

// The lists end at their first free entry, so the entries after a dropped one close up.
void Recording::dropEvent(int list, int row) {
  std::vector<int> &entries = eventLists_[list];
  const auto end = firstFree(entries.begin(), entries.end());
  // Dropping 5 from {3, 5, 8, -1} moves the 8 down and refills the entry left over: {3, 8, -1,
  // -1}.
  std::fill(std::remove(entries.begin(), end, row), end, -1);
}

const MarkDetails *Recording::detailsOf(int list, int row) const {
  const auto note = markNotes.find({list, row});
  return note == markNotes.end() ? nullptr : &note->second;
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
      // Sensor lists are 1 + ch, so the list index is also the channel number shown.
      if (list != OperatorEvents) mark.details.channel = list;
      all.push_back(mark);
    }
  }
  std::sort(all.begin(), all.end(),
            [](const Mark &a, const Mark &b) { return a.row != b.row ? a.row < b.row : a.list < b.list; });
  // Numbering needs the sorted order and counts named marks too: an unnamed mark after one named
  // mark becomes "Mark 2".
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].details.label.isEmpty()) all[i].details.label = marks::defaultLabel(static_cast<int>(i) + 1);
  return all;
}

bool Recording::describeMark(int list, int row, const MarkDetails &details) {
  // Written as a negation so that a NaN duration is refused as well.
  if (list < 0 || list > 2 || !listed(list, row) || !(details.duration >= 0) || details.channel < 0 ||
      details.channel > 2)
    return false;
  MarkDetails kept = details;
  kept.label = marks::cleanLabel(details.label);
  if (list != OperatorEvents) kept.channel = list;
  markNotes.insert_or_assign({list, row}, kept);
  if (sink) sink->markDescribed(list, row, kept);
  return true;
}

void Recording::nameUnnamedMarks() {
  // marks() returns copies with the default label filled in, so a duration or channel given
  // earlier is kept when the label is stored.
  for (const Mark &m : marks()) {
    const MarkDetails *details = detailsOf(m.list, m.row);
    if (details == nullptr || details->label.isEmpty()) describeMark(m.list, m.row, m.details);
  }
}

bool Recording::addOperatorMark(int row, const MarkDetails &details) {
  if (row < 0 || row >= length_ || listed(OperatorEvents, row)) return false;
  addEvent(OperatorEvents, row);
  tellEvent(OperatorEvents, row);
  describeMark(OperatorEvents, row, details);
  return true;
}

bool Recording::moveOperatorMark(int row, int toRow) {
  if (!listed(OperatorEvents, row) || toRow < 0 || toRow >= length_ || listed(OperatorEvents, toRow))
    return false;
  dropEvent(OperatorEvents, row);
  addEvent(OperatorEvents, toRow);
  // Moves the map entry to its new key without copying the details; a mark without details has
  // none to move. The new key is free, as the target row was not listed.
  if (auto note = markNotes.extract({OperatorEvents, row})) {
    note.key() = {OperatorEvents, toRow};
    markNotes.insert(std::move(note));
  }
  if (sink) sink->markMoved(OperatorEvents, row, toRow);
  return true;
}

bool Recording::deleteOperatorMark(int row) {
  if (!listed(OperatorEvents, row)) return false;
  dropEvent(OperatorEvents, row);
  // Left behind, the details would pass to the next mark placed at this row.
  markNotes.erase({OperatorEvents, row});
  if (sink) sink->markMoved(OperatorEvents, row, -1);
  return true;
}
