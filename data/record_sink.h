#pragma once

#include <cstdint>

struct MarkDetails;
struct Sample;

// How a record came into a channel: a received sample, a copy of the last one for a single lost
// packet, or a blank filler for a longer loss.
enum class RecordKind : uint8_t { Sample, Repeat, Blank };

// Told about everything the store keeps, right after it is kept: the journal writes it to disk.
class RecordSink {
 public:
  virtual ~RecordSink() = default;
  // `record` is the channel's new last record.
  virtual void recordStored(int ch, RecordKind kind, const Sample &record) = 0;
  // `list` is the event list index (OperatorEvents or 1 + ch).
  virtual void eventAdded(int list, int value) = 0;
  // A mark was given details, or an operator's mark moved to `toRow` (-1: deleted). Only the journal
  // keeps these; a sink that follows the samples alone leaves them.
  virtual void markDescribed(int /*list*/, int /*row*/, const MarkDetails & /*details*/) {}
  virtual void markMoved(int /*list*/, int /*row*/, int /*toRow*/) {}
};
