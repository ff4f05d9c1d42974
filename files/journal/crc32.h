#pragma once

#include <cstddef>
#include <cstdint>

// CRC-32 as zlib and PNG compute it (reflected polynomial 0xEDB88320). `crc` continues an earlier
// value; start from 0.
uint32_t crc32(const void *data, size_t size, uint32_t crc = 0);
