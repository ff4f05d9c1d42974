#pragma once

#include <QString>
#include <cstdint>

#include "data/date_time.h"

// The recording journal (".kjournal"): what a running measurement or upload has stored so far,
// written as it is stored so that a crash loses at most the last second.
//
// The file starts with the magic "KJRN" and a little-endian 16-bit version and 16 reserved bits.
// Blocks follow, each a type byte, a little-endian 16-bit payload length, the payload and the
// CRC-32 of type, length and payload. The first block is the header; records and events follow
// in the order they were stored, with the marks' details and the operator's moves and deletions of
// marks where they were made; a finished journal has the closing block after its last record, and
// after it only the marks placed and edited once the measurement ended. Each record
// carries its index in its channel, so a reader that skips a damaged block and goes on at the next
// one whose CRC passes knows how many records it lost.
namespace journal {

inline constexpr char Magic[4] = {'K', 'J', 'R', 'N'};
// Version 2 added the mark blocks; version 1 journals read as before.
inline constexpr uint16_t Version = 2;
inline constexpr int FileHeaderSize = 8;
inline constexpr int BlockOverhead = 1 + 2 + 4;  // type, length, CRC
inline constexpr char Extension[] = ".kjournal";

enum BlockType : uint8_t {
  HeaderBlock = 1,
  SampleBlock = 2,  // a received sample (RecordKind::Sample)
  RepeatBlock = 3,  // a copy of the last record for one lost packet
  BlankBlock = 4,   // a blank filler for a lost packet
  EventBlock = 5,
  CloseBlock = 6,
  MarkBlock = 7,      // the details given to a mark
  MarkMoveBlock = 8,  // an operator's mark moved, or deleted
};

// Channel byte, then the record's fields little-endian: time (f64), seq (u8), index (i32), vbat,
// acc[3], gyr[3] (f32), status (u16), oxhb, dxhb, tohb, sto2 (f32), chk1, chk2 (u16).
inline constexpr int RecordPayloadSize = 1 + 8 + 1 + 4 + 4 + 12 + 12 + 2 + 16 + 4;
inline constexpr int EventPayloadSize = 1 + 4;  // eventLists_ index, value (i32)
inline constexpr int MaxIdBytes = 255;
// eventLists_ index (u8), row (i32), duration (f64), channel (u8), then the label as a length byte and
// UTF-8 (a label of marks::LabelMax UTF-16 units fits).
inline constexpr int MarkFixedSize = 1 + 4 + 8 + 1;
inline constexpr int MarkLabelBytes = 255;
// eventLists_ index (u8), row, new row (i32 each; -1: deleted).
inline constexpr int MarkMovePayloadSize = 1 + 4 + 4;
// Mode, channels, rate, ranges (u8 each), thicknesses (2 x f64), storage count (i64), opening time
// (f64); then the target and data id of each channel, each a length byte and UTF-8.
inline constexpr int HeaderFixedSize = 5 + 16 + 8 + 8;

// What the recording is: written once, before its first record.
struct Header {
  enum Mode : uint8_t { RealTime = 0, Upload = 1 };
  Mode mode = RealTime;
  int channels = 1;
  int rateIndex = 0;
  int accRange = 0;
  int gyroRange = 0;
  double fatThick[2] = {0, 0};  // mm
  qint64 storageCount = 0;      // records the sensor's log announced (an upload)
  DateTime started = 0;         // when the journal was opened
  QString targetId[2];          // the serial texts chosen
  QString dataId[2];            // the serial texts the records were taken under
};

}  // namespace journal
