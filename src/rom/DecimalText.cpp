/*
 * Parses decimal text strictly into a 32-bit integer, with a throwing wrapper for fields that must
 * hold a number, and formats integers back through std::to_string.
 */
#include "rom/DecimalText.h"

#include "rom/EditorError.h"

#include <charconv>
#include <limits>

std::optional<std::int32_t> TryDecimalTextToInt(const std::string& text) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    bool negative = false;
    if (first != last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    std::int64_t magnitude = 0;
    const auto [end, error] = std::from_chars(first, last, magnitude);
    // Parsing into 64 bits lets "-2147483648" through: its magnitude fits, and negated it is in
    // range, while "2147483648" fails the bound below.
    const std::int64_t value = negative ? -magnitude : magnitude;
    // The sign was taken off first, so a digit must follow it directly: "+-5", "-" and " 5" all
    // fail here.
    const bool digitsOnly = first != last && (*first >= '0' && *first <= '9');
    if (!digitsOnly || error != std::errc() || end != last ||
        value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t DecimalTextToInt(const std::string& text) {
    if (const auto value = TryDecimalTextToInt(text)) {
        return *value;
    }
    throw EditorError("'" + text + "' is not a valid integer value");
}

std::string IntToDecimalText(std::int32_t value) {
    return std::to_string(value);
}
