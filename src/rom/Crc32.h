// The CRC-32 that patch formats and other tools use to identify an image, so the editor can tell
// whether a patch belongs to the image in hand and whether applying it gave the intended bytes.
// The common variant: reflected polynomial 0xEDB88320, initial value and final xor 0xFFFFFFFF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);
std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes);
