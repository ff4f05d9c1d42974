/*
 * Checks how a byte stream is cut into packets: framing by '{' and '}', unstuffing after '|', and
 * separate state per channel. The local Reassembler feeds notifications in and collects the
 * delivered bodies, so a test compares the list after one or more feeds. State carries over
 * between feeds of one Reassembler, which the split-packet tests rely on.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <vector>

#include "protocol/packet_bytes.h"
#include "protocol/reassembly.h"

namespace {

struct Packet {
  int ch;
  QByteArray body;
  // Raw bytes of the notification that follow this packet's end marker.
  int left;
};

struct Reassembler {
  Reassembly reassembly;
  std::vector<Packet> packets;
  bool decoding = true;

  void feed(int ch, const QByteArray &bytes) {
    reassembly.feed(
        ch, reinterpret_cast<const uint8_t *>(bytes.constData()), static_cast<size_t>(bytes.size()),
        [this] { return decoding; },
        [this](int c, std::span<const uint8_t> body, int left) {
          // The body is copied out of the span, so the noted packet does not depend on the
          // reassembly's buffer after the callback.
          packets.push_back({c, QByteArray(reinterpret_cast<const char *>(body.data()), body.size()), left});
        });
  }
};

QByteArray bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(static_cast<char>(v));
  return out;
}

TEST(Reassembly, EscapedMarkerIsUnstuffed) {
  Reassembler r;
  // After '|' the byte gets 0x20 added back, so 0x5B becomes 0x7B; with the 28 letters that makes
  // 29 bytes.
  r.feed(0, bytes({'{', '|', 0x5B}) + QByteArray(28, 'a') + "}");
  ASSERT_EQ(r.packets.size(), 1u);
  EXPECT_EQ(r.packets[0].body.size(), 29);
  EXPECT_EQ(static_cast<uint8_t>(r.packets[0].body[0]), 0x7B);
  EXPECT_EQ(r.packets[0].left, 0);
}

TEST(Reassembly, AllThreeMarkersRoundTrip) {
  Reassembler r;
  // 0x5B without an escape before it must stay as it is, and 0x00 must not end the body.
  const QByteArray body = bytes({0x7B, 0x7C, 0x7D, 0x5B, 0x00, 0xFF});
  r.feed(1, packet_bytes::framed(body));
  ASSERT_EQ(r.packets.size(), 1u);
  EXPECT_EQ(r.packets[0].ch, 1);
  EXPECT_EQ(r.packets[0].body, body);
}

TEST(Reassembly, JoinedPacketsAreDeliveredInOrderWithTheBytesLeft) {
  Reassembler r;
  const QByteArray second = packet_bytes::framed("second");
  r.feed(0, packet_bytes::framed("first") + second);
  ASSERT_EQ(r.packets.size(), 2u);
  EXPECT_EQ(r.packets[0].body, "first");
  EXPECT_EQ(r.packets[0].left, second.size());
  EXPECT_EQ(r.packets[1].body, "second");
  EXPECT_EQ(r.packets[1].left, 0);
}

TEST(Reassembly, SplitPacketIsDeliveredWhenItsEndArrives) {
  Reassembler r;
  // The cut falls between the escape and its byte: 0x5D in the next feed becomes 0x7D, and "xy"
  // behind the end counts as 2 bytes left.
  r.feed(0, "{abc|");
  EXPECT_TRUE(r.packets.empty());
  r.feed(0, bytes({0x5D, 'd', '}', 'x', 'y'}));
  ASSERT_EQ(r.packets.size(), 1u);
  EXPECT_EQ(r.packets[0].body, bytes({'a', 'b', 'c', 0x7D, 'd'}));
  EXPECT_EQ(r.packets[0].left, 2);
}

TEST(Reassembly, BytesThatMakeNoPacket) {
  struct Case {
    const char *name;
    QByteArray notification;
    std::vector<QByteArray> bodies;
  } cases[] = {
      {"second start abandons the partial body", "{abc{de}", {"de"}},
      {"empty packet", "{}", {}},
      {"bytes and escapes outside a packet", "xy|}z", {}},
      {"end without start", "abc}", {}},
      {"end marker closes the packet", "{ab}cd}", {"ab"}},
  };
  for (const Case &c : cases) {
    // A fresh object per case keeps a partial body from leaking into the next one.
    Reassembler r;
    r.feed(0, c.notification);
    ASSERT_EQ(r.packets.size(), c.bodies.size()) << c.name;
    for (size_t i = 0; i < c.bodies.size(); ++i) EXPECT_EQ(r.packets[i].body, c.bodies[i]) << c.name;
  }
}

TEST(Reassembly, LongBodyIsCutAt256Bytes) {
  Reassembler r;
  // The surplus 44 bytes are dropped, yet the end marker still closes the packet.
  r.feed(0, "{" + QByteArray(300, 'a') + "}");
  ASSERT_EQ(r.packets.size(), 1u);
  EXPECT_EQ(r.packets[0].body.size(), 256);
}

TEST(Reassembly, NothingIsDecodedWhileIdleButFramingGoesOn) {
  Reassembler r;
  r.decoding = false;
  // "abc" completes while idle and is lost, but the open "de" is kept and finishes as "def".
  r.feed(0, "{abc}{de");
  EXPECT_TRUE(r.packets.empty());
  r.decoding = true;
  r.feed(0, "f}");
  ASSERT_EQ(r.packets.size(), 1u);
  EXPECT_EQ(r.packets[0].body, "def");
}

TEST(Reassembly, ChannelsReassembleIndependently) {
  Reassembler r;
  r.feed(0, "{ab");
  r.feed(1, "{xy}");
  r.feed(0, "c}");
  // Delivery follows the end markers, so channel 1 comes first although channel 0 started earlier.
  ASSERT_EQ(r.packets.size(), 2u);
  EXPECT_EQ(r.packets[0].body, "xy");
  EXPECT_EQ(r.packets[1].body, "abc");
}

TEST(Reassembly, EscapeSplitFromItsByteSurvivesTheOtherChannel) {
  Reassembler r;
  r.feed(0, "{ab|");
  r.feed(1, "{xy}");
  // The pending escape belongs to channel 0, so channel 1's whole packet in between must not use
  // it up.
  r.feed(0, bytes({0x5B, '}'}));
  ASSERT_EQ(r.packets.size(), 2u);
  EXPECT_EQ(r.packets[0].body, "xy");
  EXPECT_EQ(r.packets[1].body, bytes({'a', 'b', 0x7B}));
}

}  // namespace
