#include "rom/QuotedText.h"

#include <cstdio>

namespace {

constexpr unsigned char kDelete = 0x7F;
// U+0080..U+009F in UTF-8: C2 80..C2 9F.
constexpr unsigned char kC1Lead = 0xC2;
constexpr unsigned char kC1First = 0x80;
constexpr unsigned char kC1Last = 0x9F;

} // namespace

std::string EscapedText(std::string_view text) {
    std::string quoted;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        char escape[8];
        if (byte < 0x20 || byte == kDelete) {
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            quoted += escape;
        } else if (byte == kC1Lead && at + 1 < text.size() &&
                   static_cast<unsigned char>(text[at + 1]) >= kC1First &&
                   static_cast<unsigned char>(text[at + 1]) <= kC1Last) {
            std::snprintf(escape, sizeof escape, "\\u%04x",
                          static_cast<unsigned char>(text[at + 1]));
            quoted += escape;
            ++at;
        } else if (byte == '\\') {
            quoted += "\\\\";
        } else {
            quoted += static_cast<char>(byte);
        }
    }
    return quoted;
}

std::string QuotedText(std::string_view text) {
    return '"' + EscapedText(text) + '"';
}
