// The start screen is kept in one byte as (screen - 39) mod 256; bytes 90..217
// name no screen.
#pragma once

#include <cstdint>
#include <optional>

// The bytes from kPastLastScreenByte up to, not including, kFirstWrappedByte name no screen.
inline constexpr std::uint8_t kFirstWrappedByte = 218;  // screen 1
inline constexpr std::uint8_t kPastLastScreenByte = 90; // after screen 128

std::uint8_t EncodeStartScreen(std::int32_t screen);
std::optional<std::int32_t> DecodeStartScreen(std::uint8_t byte);
