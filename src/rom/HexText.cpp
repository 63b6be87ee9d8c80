/*
 * Converts between non-negative integers and upper-case hexadecimal text digit by digit, without
 * library parsing.
 */
#include "rom/HexText.h"

#include <string_view>

namespace {
constexpr std::string_view kDigits = "0123456789ABCDEF";
}

std::string IntToHexText(std::int32_t value) {
    // Zero and every negative value give "0".
    if (value <= 0) {
        return "0";
    }
    auto remaining = static_cast<std::uint32_t>(value);
    std::string text;
    while (remaining != 0) {
        // Digits come out lowest first, so each goes to the front: 300 yields C, 2, then 1, giving
        // "12C".
        text.insert(text.begin(), kDigits[remaining & 0xF]);
        remaining >>= 4;
    }
    return text;
}

int HexDigitValue(char ch) {
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    return ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : 0;
}

std::int32_t HexTextToInt(const std::string& text) {
    std::uint32_t result = 0;
    bool invalid = false;
    const std::size_t length = text.size();
    for (std::size_t i = 0; i < length; ++i) {
        char ch = text[i];
        if (ch >= 'a' && ch <= 'z') {
            ch = static_cast<char>(ch - 'a' + 'A');
        }
        const bool digit = (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F');
        // An invalid character does not stop the loop; it only makes the final result 0.
        invalid = invalid || !digit;
        // Four bits per position from the right: "1F" gives 1 << 4 plus 15, which is 31. The
        // modulo keeps the shift below 32, the width of the result.
        const auto shift = static_cast<unsigned>((4 * (length - 1 - i)) % 32);
        result += static_cast<std::uint32_t>(HexDigitValue(ch)) << shift;
    }
    return invalid ? 0 : static_cast<std::int32_t>(result);
}
