#include "rom/Crc32.h"

#include <array>

namespace {

// Eight tables, so the checksum takes eight bytes a step ("slicing by 8"): a journal entry of a
// whole import is tens of kilobytes, checked when it is written and when it is read. Built at
// compile time so the first checksum costs no more than any other.
using Tables = std::array<std::array<std::uint32_t, 256>, 8>;

constexpr Tables MakeTables() {
    Tables tables{};
    for (std::uint32_t index = 0; index < 256; ++index) {
        std::uint32_t value = index;
        for (int bit = 0; bit < 8; ++bit) {
            value = (value & 1) != 0 ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        }
        tables[0][index] = value;
    }
    for (std::uint32_t index = 0; index < 256; ++index) {
        for (std::size_t slice = 1; slice < tables.size(); ++slice) {
            const std::uint32_t previous = tables[slice - 1][index];
            tables[slice][index] = (previous >> 8) ^ tables[0][previous & 0xFF];
        }
    }
    return tables;
}

constexpr Tables kTables = MakeTables();

std::uint32_t Step(std::uint32_t crc, std::uint8_t byte) {
    return kTables[0][(crc ^ byte) & 0xFF] ^ (crc >> 8);
}

} // namespace

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        const std::uint32_t low =
            crc ^ (std::uint32_t{data[at]} | std::uint32_t{data[at + 1]} << 8 |
                   std::uint32_t{data[at + 2]} << 16 | std::uint32_t{data[at + 3]} << 24);
        crc = kTables[7][low & 0xFF] ^ kTables[6][(low >> 8) & 0xFF] ^
              kTables[5][(low >> 16) & 0xFF] ^ kTables[4][low >> 24] ^ kTables[3][data[at + 4]] ^
              kTables[2][data[at + 5]] ^ kTables[1][data[at + 6]] ^ kTables[0][data[at + 7]];
    }
    for (; at < size; ++at) {
        crc = Step(crc, data[at]);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes) {
    return Crc32(bytes.data(), bytes.size());
}
