#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// Turns each channel's notification bytes into packet bodies. A packet is "{" body "}"; a body
// byte equal to one of the three markers travels as "|" followed by the byte XOR 0x20. A packet
// may span notifications and a notification may hold several packets.
struct Reassembly {
  static constexpr uint8_t StartMarker = 0x7B;   // "{"
  static constexpr uint8_t EscapeMarker = 0x7C;  // "|"
  static constexpr uint8_t EndMarker = 0x7D;     // "}"
  static constexpr int BufferSize = 256;

  uint8_t bodies[2][BufferSize] = {};
  int bodyLengths[2] = {0, 0};
  bool inPacket[2] = {false, false};
  // Kept per channel: with one flag for both, a packet of one channel split right after its
  // escape byte would be unescaped wrongly when the other channel's notification came between.
  bool escapePending[2] = {false, false};

  // Feeds one notification of channel ch. At every end marker of a non-empty packet,
  // checkPacket(ch, body, left) is called with the finished body while decode() is true; `left`
  // counts the bytes of the notification after that marker. Bodies longer than BufferSize are cut
  // to BufferSize.
  template <typename Decode, typename decodePacket>
  void feed(int ch, const uint8_t *data, size_t size, Decode &&decode, decodePacket &&checkPacket) {
    // The channel's state is held in locals while its bytes are read, since every byte stored into
    // the body could otherwise be taken to change it.
    uint8_t *body = bodies[ch];
    int length = bodyLengths[ch];
    bool collecting = inPacket[ch], escaped = escapePending[ch];
    for (size_t i = 0; i < size; ++i) {
      const uint8_t byte = data[i];
      if (byte == StartMarker) {
        length = 0;
        collecting = true;
        escaped = false;
      } else if (byte == EscapeMarker) {
        if (collecting) escaped = true;
      } else if (byte == EndMarker) {
        if (collecting && length != 0 && decode()) {
          bodyLengths[ch] = length;
          checkPacket(ch, std::span<const uint8_t>(body, static_cast<size_t>(length)),
                      static_cast<int>(size - 1 - i));
          length = bodyLengths[ch];
        }
        collecting = false;
      } else if (collecting && length < BufferSize) {
        body[length++] = escaped ? byte ^ 0x20 : byte;
        escaped = false;
      }
    }
    bodyLengths[ch] = length;
    inPacket[ch] = collecting;
    escapePending[ch] = escaped;
  }

  // A new measurement or upload: a body that was being collected is forgotten.
  void clearBodies() { bodyLengths[0] = bodyLengths[1] = 0; }
};
