// The game-wide settings of an image as one small text file beside its screens' exchange files,
// so that version control shows a change of them as a line. The syntax, one item to a line:
//
//   # a comment (a line whose first character is #); blank lines are skipped
//   start-screen N          the start screen, 1..128
//   start-byte B            instead, the start byte 0..255 as stored, when it names no screen
//   end-screen N            the end screen, 1..128, whose record holds the end-screen routine
//   end-screen none         no end screen is set (the last call site holds no call)
//   end-screen-palettes P Q bytes 74 and 75 of the end screen's record (its palette pair), the
//                           two the routine leaves; only with end-screen N, and required there
//   ending-text             followed by four lines, each its characters between double quotes:
//   "...32 characters..."   32, 32, 32 and 20 characters, the 116 the game shows 32 to a line
//
// Every item stands once, in any order; words and numbers are separated by blanks, numbers are
// decimal. Inside the quotes every character counts (a double quote too), so no editor's
// stripping of trailing blanks can shorten a line unnoticed; a code outside the game's table is
// its Braille stand-in, a lower-case letter is taken as its capital. Lines may end in LF, CR LF
// or CR; the writer ends them in LF.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int kEndingTextLineLength = 32;

struct FolderSettings {
    std::uint8_t startByte = 0;
    std::optional<std::int32_t> endScreen;
    std::array<std::uint8_t, 2> endScreenPalettes{};
    // The 116 characters as the game shows them.
    std::u32string endingText;

    bool operator==(const FolderSettings&) const = default;
};

std::string WriteSettingsFile(const FolderSettings& settings);
// Throws EditorError "line N: ..." for the first line that breaks the syntax, holds a value out
// of its range or a character the game cannot show, or for an item that is missing or repeated.
FolderSettings ReadSettingsFile(std::string_view bytes);
