/*
 * Converts between the game's one-byte character codes and Unicode text. Decoding sends each code
 * through CharacterOf, encoding sends each character through CodeOf into a fixed number of codes,
 * and GameCanShow tests a character by sending it through both.
 */
#include "rom/GameText.h"

#include <array>
#include <string_view>

namespace {

constexpr std::uint8_t kSpaceCode = 0x00;
constexpr std::uint8_t kFirstCode = 0x30;
// Codes 0x30..0x5E in order.
constexpr std::u32string_view kCharacters = U"0123456789:&,.!?@ABCDEFGHIJKLMNOPQRSTUVWXYZ\"'+-";

bool IsTableCode(std::uint8_t code) {
    // kCharacters holds 47 characters, so table codes run from 0x30 up to but not including 0x5F.
    return code >= kFirstCode && code < kFirstCode + kCharacters.size();
}

constexpr std::uint8_t kNoCode = 0xFF;

// The code of every character below 0x80, lower case as upper, kNoCode where the game has none:
// a folder's import encodes thousands of characters, each a search of the table otherwise.
constexpr std::array<std::uint8_t, 0x80> MakeAsciiCodes() {
    std::array<std::uint8_t, 0x80> codes{};
    // Filling with kNoCode first leaves every character the table lacks marked, so CodeOf can tell
    // it from a real code.
    codes.fill(kNoCode);
    codes[U' '] = kSpaceCode;
    for (std::size_t index = 0; index < kCharacters.size(); ++index) {
        const char32_t ch = kCharacters[index];
        const auto code = static_cast<std::uint8_t>(kFirstCode + index);
        codes[ch] = code;
        if (ch >= U'A' && ch <= U'Z') {
            codes[ch - U'A' + U'a'] = code;
        }
    }
    return codes;
}

constexpr auto kAsciiCodes = MakeAsciiCodes();

std::uint8_t CodeOf(char32_t ch) {
    if (ch < kAsciiCodes.size() && kAsciiCodes[ch] != kNoCode) {
        return kAsciiCodes[ch];
    }
    if (ch >= kUnknownCodeBase && ch <= kUnknownCodeBase + 0xFF) {
        return static_cast<std::uint8_t>(ch - kUnknownCodeBase);
    }
    return kSpaceCode;
}

char32_t CharacterOf(std::uint8_t code) {
    if (code == kSpaceCode) {
        return U' ';
    }
    if (IsTableCode(code)) {
        return kCharacters[code - kFirstCode];
    }
    return static_cast<char32_t>(kUnknownCodeBase + code);
}

} // namespace

std::u32string DecodeGameText(const std::vector<std::uint8_t>& codes) {
    std::u32string text;
    text.reserve(codes.size());
    for (const std::uint8_t code : codes) {
        text += CharacterOf(code);
    }
    return text;
}

std::vector<std::uint8_t> EncodeGameText(const std::u32string& text, std::size_t count) {
    std::vector<std::uint8_t> codes(count, kSpaceCode);
    // Characters past count are dropped; with count zero the result is empty.
    for (std::size_t i = 0; i < count && i < text.size(); ++i) {
        codes[i] = CodeOf(text[i]);
    }
    return codes;
}

std::u32string GameCharacterList() {
    return std::u32string(kCharacters);
}

bool GameCanShow(char32_t character) {
    const char32_t capital =
        character >= U'a' && character <= U'z' ? character - U'a' + U'A' : character;
    return CharacterOf(CodeOf(character)) == capital;
}
