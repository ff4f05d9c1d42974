#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <vector>

#include "data/recording.h"
#include "files/journal/journal_writer.h"

// A small journal of two channels written by the real writer, shared by the journal tests.
namespace journal_fixtures {

inline constexpr int RecordsPerChannel = 6;
inline constexpr int Records = 2 * RecordsPerChannel;

inline Sample record(int ch, int index) {
  Sample r;
  r.time = encodeDateTime(2026, 12, 15, 10, 0, 0) + index / 20.0 / 86400.0;
  r.seq = static_cast<uint8_t>(index);
  r.index = index;
  r.vbat = 3.0f - 0.01f * ch;
  r.acc[0] = 0.5f * index, r.acc[1] = -1.0f, r.acc[2] = 0.125f * ch;
  r.gyr[0] = 125.0f, r.gyr[1] = -0.5f * index, r.gyr[2] = 3.0f;
  r.status = static_cast<uint16_t>(index == 2 ? StatusError | StatusNG1 : 0);
  r.oxhb = 0.01f * index;
  r.dxhb = -0.02f * ch;
  r.tohb = r.oxhb + r.dxhb;
  r.sto2 = 0.6f + 0.01f * index;
  return r;
}

inline journal::Header header() {
  journal::Header h;
  h.channels = 2;
  h.rateIndex = 0;
  h.accRange = 1;
  h.gyroRange = 4;
  h.fatThick[0] = 3.0;
  h.fatThick[1] = 1.5;
  h.started = encodeDateTime(2026, 12, 15, 9, 59, 58);
  h.targetId[0] = h.dataId[0] = QStringLiteral("230415-101");
  h.targetId[1] = h.dataId[1] = QStringLiteral("230415-102");
  return h;
}

// A new journal at `path` (replacing a file there) as the writer makes it.
inline bool create(JournalWriter &writer, const QString &path) {
  QFile::remove(path);
  const QFileInfo info(path);
  return writer.create(info.absolutePath(), info.completeBaseName()) && writer.path() == path;
}

// A new journal at `path` with its header and the samples of both channels in turn.
inline bool createWithSamples(JournalWriter &writer, const QString &path) {
  if (!create(writer, path)) return false;
  writer.writeHeader(header());
  for (int i = 0; i < RecordsPerChannel; ++i)
    for (int ch = 0; ch < 2; ++ch) writer.writeRecord(ch, RecordKind::Sample, record(ch, i));
  return true;
}

// Header, then records of both channels in turn (record 3 of channel 1 a repeat, record 4 a blank
// filler), an event of the operator and one of channel 1's sensor, and, when `finished`, the
// closing block. False when the file could not be written.
inline bool write(const QString &path, bool finished = true) {
  JournalWriter writer;
  if (!create(writer, path)) return false;
  writer.writeHeader(header());
  for (int i = 0; i < RecordsPerChannel; ++i) {
    for (int ch = 0; ch < 2; ++ch) {
      const RecordKind kind = ch == 1 && i == 3   ? RecordKind::Repeat
                              : ch == 1 && i == 4 ? RecordKind::Blank
                                                  : RecordKind::Sample;
      writer.writeRecord(ch, kind, record(ch, i));
    }
    if (i == 2) writer.writeEvent(OperatorEvents, 3);
  }
  writer.writeEvent(1 + 1, 5);
  if (finished) {
    writer.seal();
    writer.abandon();
  } else {
    writer.sync();
  }
  return !writer.failed();
}

// A finished journal of channel 1 alone whose records are of these kinds, in this order.
inline bool writeKinds(const QString &path, const std::vector<RecordKind> &kinds) {
  JournalWriter writer;
  if (!create(writer, path)) return false;
  journal::Header h = header();
  h.channels = 1;
  writer.writeHeader(h);
  int index = 0;
  for (const RecordKind kind : kinds) {
    Sample r = kind == RecordKind::Blank ? Recording::BlankData : record(0, index);
    r.index = index++;
    writer.writeRecord(0, kind, r);
  }
  writer.seal();
  writer.abandon();
  return !writer.failed();
}

inline QByteArray bytesOf(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every field of two records, for the round trips through a journal.
inline void expectSameRecord(const Sample &a, const Sample &b) {
  EXPECT_EQ(a.time, b.time);
  EXPECT_EQ(a.seq, b.seq);
  EXPECT_EQ(a.index, b.index);
  EXPECT_EQ(a.vbat, b.vbat);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.acc[i], b.acc[i]);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.gyr[i], b.gyr[i]);
  EXPECT_EQ(a.status, b.status);
  EXPECT_EQ(a.oxhb, b.oxhb);
  EXPECT_EQ(a.dxhb, b.dxhb);
  EXPECT_EQ(a.tohb, b.tohb);
  EXPECT_EQ(a.sto2, b.sto2);
  EXPECT_EQ(a.chk1, b.chk1);
  EXPECT_EQ(a.chk2, b.chk2);
}

// Where the records of the fixture start: after the file header and the header block.
inline qint64 firstRecordOffset() {
  const journal::Header h = header();
  qint64 size = journal::FileHeaderSize + journal::BlockOverhead + journal::HeaderFixedSize;
  for (int ch = 0; ch < 2; ++ch) size += 2 + h.targetId[ch].size() + h.dataId[ch].size();
  return size;
}
inline constexpr qint64 RecordBlockSize = journal::RecordPayloadSize + journal::BlockOverhead;
inline constexpr qint64 EventBlockSize = journal::EventPayloadSize + journal::BlockOverhead;

// Replaces the file's contents.
inline bool put(const QString &path, const QByteArray &bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace journal_fixtures
