/*
 * Converts between a screen number and its start byte by an offset of 39 taken modulo 256.
 */
#include "rules/StartScreenByte.h"

namespace {
constexpr std::int32_t kFirstScreenAtZero = 39;
} // namespace

std::uint8_t EncodeStartScreen(std::int32_t screen) {
    return static_cast<std::uint8_t>((screen - kFirstScreenAtZero) & 0xFF);
}

std::optional<std::int32_t> DecodeStartScreen(std::uint8_t byte) {
    // Byte 0 is screen 39, and byte 89 is screen 128.
    if (byte < kPastLastScreenByte) {
        return byte + kFirstScreenAtZero;
    }
    if (byte >= kFirstWrappedByte) {
        // Byte 218 is screen 1, since (1 - 39) & 0xFF is 218, and byte 255 is screen 38.
        return byte - kFirstWrappedByte + 1;
    }
    return std::nullopt;
}
