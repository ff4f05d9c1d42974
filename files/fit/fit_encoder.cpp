/*
 * Assembles a FIT file in one growing buffer: a definition lays down the layout of a local message
 * type, and chained calls then append the values of its data messages. Nothing checks the values
 * against the definition, so the caller must append the same sizes in the same order. finish comes
 * last, when the sizes and checksums can be worked out.
 */
#include "files/fit/fit_encoder.h"

#include <QtEndian>
#include <array>
#include <bit>
#include <cmath>

namespace fit {

namespace {

constexpr int HeaderSize = 14;
constexpr uint8_t ProtocolVersion = 0x20;   // 2.0, which has developer fields
constexpr uint16_t ProfileVersion = 21222;  // 21.222 as major × 1000 + minor
constexpr uint8_t DefinitionFlag = 0x40;
constexpr uint8_t DeveloperDataFlag = 0x20;

// One entry per byte value, worked out at compile time by eight shifts with the polynomial 0xa001;
// entry 1, for example, becomes 0xc0c1. It lets crc16 take a whole byte per step.
constexpr std::array<uint16_t, 256> CrcTable = [] {
  std::array<uint16_t, 256> table{};
  for (int byte = 0; byte < 256; ++byte) {
    uint16_t crc = static_cast<uint16_t>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xa001 : crc >> 1;
    table[static_cast<size_t>(byte)] = crc;
  }
  return table;
}();

}  // namespace

uint16_t crc16(const char *data, qsizetype size, uint16_t crc) {
  for (qsizetype i = 0; i < size; ++i)
    crc = static_cast<uint16_t>((crc >> 8) ^ CrcTable[(crc ^ static_cast<uint8_t>(data[i])) & 0xff]);
  return crc;
}

Encoder::Encoder(qsizetype reserve) {
  out_.reserve(HeaderSize + reserve + 2);
  // Keeps the header's place, as its data size and CRC are known only in finish.
  out_.fill('\0', HeaderSize);
}

void Encoder::define(uint8_t local, uint16_t global, std::initializer_list<Field> fields,
                     const std::vector<DeveloperField> &developerFields) {
  // The low four bits hold the local type, which must therefore stay below 16; type 4 with
  // developer fields gives 0x64.
  u8(DefinitionFlag | (!developerFields.empty() ? DeveloperDataFlag : 0) | local);
  u8(0);  // reserved
  u8(0);  // little-endian values
  u16(global);
  u8(static_cast<uint8_t>(fields.size()));
  for (const Field &f : fields) u8(f.number).u8(f.size).u8(static_cast<uint8_t>(f.type));
  if (developerFields.empty()) return;
  u8(static_cast<uint8_t>(developerFields.size()));
  for (const DeveloperField &f : developerFields) u8(f.number).u8(f.size).u8(f.developerIndex);
}

Encoder &Encoder::message(uint8_t local) {
  return u8(local);
}

Encoder &Encoder::u8(uint8_t value) {
  out_.append(static_cast<char>(value));
  return *this;
}

Encoder &Encoder::u16(uint16_t value) {
  char bytes[2];
  qToLittleEndian(value, bytes);
  out_.append(bytes, 2);
  return *this;
}

Encoder &Encoder::u32(uint32_t value) {
  char bytes[4];
  qToLittleEndian(value, bytes);
  out_.append(bytes, 4);
  return *this;
}

Encoder &Encoder::f32(float value) {
  return u32(std::isnan(value) ? InvalidUInt32 : std::bit_cast<uint32_t>(value));
}

Encoder &Encoder::string(const QByteArray &utf8, int size) {
  const QByteArray text = utf8.left(size - 1);
  out_.append(text);
  out_.append(size - text.size(), '\0');
  return *this;
}

Encoder &Encoder::bytes(const QByteArray &bytes) {
  out_.append(bytes);
  return *this;
}

QByteArray Encoder::finish() {
  char *header = out_.data();
  header[0] = HeaderSize;
  header[1] = static_cast<char>(ProtocolVersion);
  qToLittleEndian(ProfileVersion, header + 2);
  // The data size leaves out the header and the file's CRC, which is not appended yet.
  qToLittleEndian(static_cast<uint32_t>(out_.size() - HeaderSize), header + 4);
  header[8] = '.', header[9] = 'F', header[10] = 'I', header[11] = 'T';
  qToLittleEndian(crc16(header, 12), header + 12);
  // Taken once the header is complete, since this CRC covers those 14 bytes too, the header's own
  // CRC included.
  const uint16_t crc = crc16(out_.constData(), out_.size());
  // The buffer is moved out, so nothing may be appended to this encoder afterwards.
  QByteArray file = std::move(out_);
  char bytes[2];
  qToLittleEndian(crc, bytes);
  file.append(bytes, 2);
  return file;
}

}  // namespace fit
