/*
 * Feeds a long run of seeded pseudo-random inputs to one driver and checks the store after each,
 * stopping at the first broken rule. Every third round is plain noise; the others use nearly valid
 * notifications, which get past framing and decoding far more often. The driver is kept between
 * rounds, so each situation also starts from what the previous one left.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "protocol/notification_fuzz_driver.h"
#include "protocol/packet_bytes.h"

namespace {

// Notifications that are mostly almost right: framed bodies of the lengths the decoder takes,
// headers with the magic, then damaged by flipped bytes, stray markers, cuts and random splits.
std::vector<uint8_t> roughNotifications(std::mt19937 &random, size_t size) {
  std::vector<uint8_t> out;
  // Gives 0 to n - 1; n must be above zero because it is the divisor.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  while (out.size() < size) {
    QByteArray body;
    switch (pick(5)) {
      case 0:
        body = QByteArray(pick(300), '\0');
        for (char &c : body) c = static_cast<char>(random());
        break;
      case 1: {
        packet_bytes::Header h;
        h.count = static_cast<uint32_t>(random() % 64);
        // Gives 0 to 6, where 6 is one past the last valid rate, so some headers are rejected for
        // the rate alone.
        h.rate = static_cast<uint16_t>(pick(7));
        h.date = static_cast<uint32_t>(random());
        h.time = static_cast<uint32_t>(random());
        body = packet_bytes::headerBody(h);
        break;
      }
      case 2:
        body = packet_bytes::checkBody(static_cast<uint8_t>(random()), 900, 1, 2);
        break;
      default:
        // The sequence number rises slowly with the output size, so that many samples look
        // consecutive; about one in four is random and makes a jump.
        body = packet_bytes::sampleBody(static_cast<uint8_t>(pick(4) == 0 ? random() : out.size() / 40),
                                        static_cast<uint16_t>(random()));
        break;
    }
    QByteArray framed = packet_bytes::framed(body);
    // A cut at position 0 empties the frame, and the loop must then end before pick is called with
    // 0.
    for (int damage = pick(3); damage > 0 && !framed.isEmpty(); --damage) {
      const int at = pick(static_cast<int>(framed.size()));
      switch (pick(3)) {
        case 0:
          framed[at] = static_cast<char>(random());
          break;
        case 1:
          framed.insert(at, "{|}"[pick(3)]);
          break;
        default:
          framed.truncate(at);
          break;
      }
    }
    // A control byte per piece: channel and length, as the driver reads them.
    for (qsizetype pos = 0; pos < framed.size();) {
      const int length = std::min<int>(1 + pick(127), static_cast<int>(framed.size() - pos));
      // The length is at most 127, so it fits the upper seven bits: 100 bytes for channel 1 give
      // 100 * 2 + 1 = 201. The channel is drawn per piece, so one frame may be spread over both.
      out.push_back(static_cast<uint8_t>(length << 1 | pick(2)));
      out.insert(out.end(), framed.begin() + pos, framed.begin() + pos + length);
      pos += length;
    }
  }
  return out;
}

TEST(NotificationFuzz, ArbitraryAndDamagedNotificationsKeepTheStoreConsistent) {
  NotificationFuzzDriver driver;
  std::mt19937 random(20221012);
  size_t fed = 0;
  long stored = 0;
  for (int round = 0; fed < 4'000'000; ++round) {
    std::vector<uint8_t> input;
    // The first byte chooses the driver's situation; the resize below keeps it.
    input.push_back(static_cast<uint8_t>(random()));
    if (round % 3 == 0) {
      input.resize(1 + random() % 4000);
      for (size_t i = 1; i < input.size(); ++i) input[i] = static_cast<uint8_t>(random());
    } else {
      const std::vector<uint8_t> rough = roughNotifications(random, 1 + random() % 20000);
      input.insert(input.end(), rough.begin(), rough.end());
    }
    driver.run(input.data(), input.size());
    const char *broken = driver.check();
    ASSERT_EQ(broken, nullptr) << "round " << round << ": " << broken;
    fed += input.size();
    // With bit 7 set the driver presets a nearly full store, and that length would swamp the tally
    // of samples really accepted.
    if (!(input[0] & 0x80)) stored += driver.rig.store.length();
  }
  EXPECT_GT(stored, 50000) << "the damaged notifications still reach acceptance";
}

}  // namespace
