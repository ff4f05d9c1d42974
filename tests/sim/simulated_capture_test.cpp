/*
 * Runs whole simulated captures from a CapturePlan and checks the lines they produce: timing,
 * repeatability by seed, fault placement and the upload and check modes. The local run collects
 * the lines and feeds the bytes to one StreamReader per channel, so tests can judge packets and
 * sequence numbers as well as raw lines.
 */
#include <gtest/gtest.h>

#include "sim/sensor_packets.h"
#include "sim/simulated_capture.h"
#include "stream_reader.h"

namespace {

struct Capture {
  QList<CaptureLine> lines;
  StreamReader reader[2];
};

Capture run(const CapturePlan &plan) {
  Capture c;
  simulateCapture(plan, [&c](const CaptureLine &line) {
    c.lines.append(line);
    // Channels are numbered from 1 in a capture line but from 0 in the reader array.
    c.reader[line.channel - 1].feed(line.bytes);
  });
  return c;
}

QList<int> seqs(const StreamReader &reader, int from = 0) {
  QList<int> list;
  for (qsizetype i = from; i < reader.bodies.size(); ++i) list.append(seqOf(reader.bodies[i]));
  return list;
}

// Counts the steps that are not +1 modulo 256. From 255 to 0 is (0 - 255) & 0xFF = 1 and so no
// gap, while a repeated number gives 0 and does count.
int gaps(const QList<int> &seq) {
  int n = 0;
  for (qsizetype i = 1; i < seq.size(); ++i) n += ((seq[i] - seq[i - 1]) & 0xFF) != 1;
  return n;
}

}  // namespace

TEST(SimulatedCapture, TwoChannelsInTimeOrderAndDeterministicBySeed) {
  CapturePlan plan;
  plan.seconds = 10;
  plan.channels = 2;
  plan.seed = 42;
  const Capture a = run(plan);
  ASSERT_FALSE(a.lines.isEmpty());
  // Equal times are allowed, as both channels may send in the same millisecond.
  for (qsizetype i = 1; i < a.lines.size(); ++i) ASSERT_LE(a.lines[i - 1].ms, a.lines[i].ms);
  EXPECT_LE(a.lines.last().ms, 10000);
  for (int ch = 0; ch < 2; ++ch) {
    // Ten seconds at the plan's default rate, one sample per 50 ms.
    EXPECT_EQ(a.reader[ch].bodies.size(), 200);
    EXPECT_EQ(gaps(seqs(a.reader[ch])), 0);
  }
  EXPECT_NE(a.reader[0].bodies, a.reader[1].bodies);  // two sensors, two sets of values

  const Capture b = run(plan);
  ASSERT_EQ(a.lines.size(), b.lines.size());
  for (qsizetype i = 0; i < a.lines.size(); ++i) {
    ASSERT_EQ(a.lines[i].ms, b.lines[i].ms);
    ASSERT_EQ(a.lines[i].channel, b.lines[i].channel);
    ASSERT_EQ(a.lines[i].bytes, b.lines[i].bytes);
  }
  plan.seed = 43;
  EXPECT_NE(run(plan).reader[0].bodies, a.reader[0].bodies);
}

TEST(SimulatedCapture, FaultsLandOnTheChosenChannel) {
  CapturePlan plan;
  plan.seconds = 30;
  plan.rateIndex = 1;
  plan.channels = 2;
  plan.faultChannel = 2;
  plan.lose = 3;
  plan.silenceFrom = 20;
  plan.silenceTo = 25;
  plan.eventEvery = 10;
  const Capture c = run(plan);
  EXPECT_EQ(c.reader[0].bodies.size(), 300);
  EXPECT_EQ(gaps(seqs(c.reader[0])), 0);
  const QList<int> second = seqs(c.reader[1]);
  // The silence makes one gap and the lost packets at least one more.
  EXPECT_GE(gaps(second), 2);
  // At 10 samples per second the five silent seconds cost 50 packets, and at least one of the
  // losses must fall outside them.
  EXPECT_LE(second.size(), 300 - 50 - 1);
  int events = 0;
  for (const QByteArray &body : c.reader[1].bodies) events += (be16(body, 3) & 0x8000) != 0;
  EXPECT_GE(events, 1);  // the one at 20 s falls into the silence
  EXPECT_LE(events, 3);
}

TEST(SimulatedCapture, RestartNumbersFromZeroAfterTwoLostSeconds) {
  CapturePlan plan;
  plan.seconds = 10;
  plan.rateIndex = 1;
  plan.restartAt = 5;
  const QList<int> seq = seqs(run(plan).reader[0]);
  // 100 samples are due in ten seconds, and the two lost seconds take 20 of them.
  ASSERT_EQ(seq.size(), 100 - 20);
  // 49 packets, numbers 0 to 48, arrive before the restart, so index 49 holds the new 0.
  EXPECT_EQ(seq.mid(47, 3), (QList<int>{47, 48, 0}));
}

TEST(SimulatedCapture, UploadSendsTheHeaderAndTheWholeLog) {
  CapturePlan plan;
  plan.mode = CapturePlan::Upload;
  plan.seconds = 600;
  plan.rateIndex = 4;
  plan.channels = 2;  // ignored: an upload uses one sensor
  plan.start = encodeDateTime(2022, 10, 12, 10, 0, 0);
  const Capture c = run(plan);
  EXPECT_TRUE(c.reader[1].bodies.isEmpty());
  ASSERT_EQ(c.reader[0].bodies.size(), 601);
  const QByteArray &header = c.reader[0].bodies[0];
  EXPECT_EQ(be32(header, 13), 600u);
  EXPECT_EQ(be32(header, 21), 0x00221012u);
  // Counting back from 10:00, the log ended at 09:59 and began ten minutes earlier, at 09:49:00.
  EXPECT_EQ(be32(header, 25), 0x00094900u);  // ten minutes recorded, ended a minute ago
  EXPECT_EQ(gaps(seqs(c.reader[0], 1)), 0);
}

TEST(SimulatedCapture, CheckModeSendsCheckSamples) {
  CapturePlan plan;
  plan.mode = CapturePlan::Check;
  plan.seconds = 2;
  plan.rateIndex = 2;
  const Capture c = run(plan);
  // Rate 2 gives one sample per 200 ms, so two seconds hold ten.
  ASSERT_EQ(c.reader[0].bodies.size(), 10);
  for (const QByteArray &body : c.reader[0].bodies) EXPECT_EQ(body.size(), SimCheckSampleSize);
}
