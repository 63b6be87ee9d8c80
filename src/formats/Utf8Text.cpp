/*
 * Decodes exchange text as strict UTF-8 or, when any sequence fails, as Latin-1 for the whole
 * text, and encodes code points back to UTF-8. Since overlong forms are refused, valid UTF-8
 * decodes and encodes back to the same bytes.
 */
#include "formats/Utf8Text.h"

#include <optional>
#include <utility>

namespace {

std::optional<std::u32string> DecodeUtf8(std::string_view bytes) {
    std::u32string text;
    // At most one character a byte: one allocation, not one a doubling.
    text.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        int length = 0;
        char32_t ch = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            text += lead;
            ++at;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            // The lead byte gives the length and its payload bits: E2 82 AC builds 0x2, then 0x82,
            // then 0x20AC, which is at least 0x800 and so accepted.
            length = 2, ch = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, ch = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, ch = lead & 0x07, least = 0x10000;
        } else {
            // A continuation byte (80..BF) or F8..FF in lead position makes the whole text fail.
            return std::nullopt;
        }
        if (at + static_cast<std::size_t>(length) > bytes.size()) {
            return std::nullopt;
        }
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            ch = (ch << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past Unicode are not UTF-8.
        if (ch < least || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) {
            return std::nullopt;
        }
        text += ch;
        at += static_cast<std::size_t>(length);
    }
    return text;
}

} // namespace

std::u32string DecodeExchangeText(std::string_view bytes) {
    // One bad sequence anywhere makes the whole text Latin-1, each byte its own character: a lone
    // E9 becomes U+00E9, and a C3 A9 elsewhere in that text becomes two characters.
    if (auto text = DecodeUtf8(bytes)) {
        return std::move(*text);
    }
    std::u32string latin1;
    latin1.reserve(bytes.size());
    for (const char byte : bytes) {
        latin1 += static_cast<unsigned char>(byte);
    }
    return latin1;
}

std::string EncodeUtf8(const std::u32string& text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const char32_t ch : text) {
        if (ch < 0x80) {
            bytes += static_cast<char>(ch);
        } else if (ch < 0x800) {
            bytes += static_cast<char>(0xC0 | (ch >> 6));
            bytes += static_cast<char>(0x80 | (ch & 0x3F));
        } else if (ch < 0x10000) {
            bytes += static_cast<char>(0xE0 | (ch >> 12));
            bytes += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (ch & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (ch >> 18));
            bytes += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (ch & 0x3F));
        }
    }
    return bytes;
}
