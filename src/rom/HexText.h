// The only hexadecimal conversions of the program. Their exact edges (upper
// case, no leading zeros, 0 for invalid text) make picture file names and the
// bytes written back agree.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Defined for 0..268435455; upper-case digits, no leading zeros, "0" for zero.
std::string IntToHexText(std::int32_t value);
// The index of ch in "0123456789ABCDEF"; 0 for anything else (lower case too).
int HexDigitValue(char ch);

inline constexpr std::uint8_t kNotHexDigit = 0xFF;

// The value of every hex digit of either case, by its byte, and kNotHexDigit for every other
// byte: a folder's import and the journal read tens of thousands of digits.
inline constexpr std::array<std::uint8_t, 256> kHexDigitOfByte = [] {
    std::array<std::uint8_t, 256> digits{};
    digits.fill(kNotHexDigit);
    for (std::uint8_t value = 0; value < 16; ++value) {
        digits[static_cast<unsigned char>("0123456789abcdef"[value])] = value;
        digits[static_cast<unsigned char>("0123456789ABCDEF"[value])] = value;
    }
    return digits;
}();

// Either case; 0 for empty or invalid text; 32-bit wrap-around for long texts.
std::int32_t HexTextToInt(const std::string& text);
