#pragma once

#include <QByteArray>
#include <cstdint>
#include <initializer_list>
#include <vector>

// The FIT file format: a 14-byte header with its CRC, definition messages that give a local message
// type a global message number and the layout of its fields, data messages of those types, and a
// CRC-16 of everything before it.
namespace fit {

enum class BaseType : uint8_t {
  Enum = 0x00,
  UInt8 = 0x02,
  String = 0x07,
  Byte = 0x0d,
  UInt16 = 0x84,
  UInt32 = 0x86,
  Float32 = 0x88,
};

// A field of a profile message: its number in the profile, its size in bytes and its type.
struct Field {
  uint8_t number;
  uint8_t size;
  BaseType type;
};

// A developer field: its number in the field description, its size, the developer data index.
struct DeveloperField {
  uint8_t number;
  uint8_t size;
  uint8_t developerIndex;
};

// The values FIT reads as "no value".
inline constexpr uint8_t InvalidUInt8 = 0xff;
inline constexpr uint16_t InvalidUInt16 = 0xffff;
inline constexpr uint32_t InvalidUInt32 = 0xffffffff;

// The CRC of FIT files (CRC-16/ARC), continuing from `crc`.
uint16_t crc16(const char *data, qsizetype size, uint16_t crc = 0);

// Builds a FIT file in memory. Each data message's values are appended in the order of the fields of
// its local type's definition, developer fields last.
class Encoder {
 public:
  explicit Encoder(qsizetype reserve = 0);

  void define(uint8_t local, uint16_t global, std::initializer_list<Field> fields,
              const std::vector<DeveloperField> &developerFields = {});
  // Starts a data message of local type `local`.
  Encoder &message(uint8_t local);
  Encoder &u8(uint8_t value);
  Encoder &u16(uint16_t value);
  Encoder &u32(uint32_t value);
  // NaN is written as FIT's invalid float, all bits set.
  Encoder &f32(float value);
  // A field of `size` bytes: the text cut to size - 1 bytes, then zeros.
  Encoder &string(const QByteArray &utf8, int size);
  Encoder &bytes(const QByteArray &bytes);

  // The file: the header, the messages and the CRC.
  QByteArray finish();

 private:
  QByteArray out_;
};

}  // namespace fit
