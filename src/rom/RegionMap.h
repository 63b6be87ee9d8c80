// The byte layout of the cartridge image: every offset the editor reads or
// writes is spelled here and nowhere else.
#pragma once

#include <array>
#include <cstdint>

namespace region {

// The cartridge header: "NES" 1A, the program banks in 16 KiB units, the graphics banks in
// 8 KiB units, and flags whose bit 2 puts a 512-byte trainer between the header and the banks.
inline constexpr std::int32_t kHeaderSize = 16;
inline constexpr std::int32_t kHeaderMagicLength = 4;
inline constexpr std::int32_t kProgramBankCount = 4;
inline constexpr std::int32_t kGraphicsBankCount = 5;
inline constexpr std::int32_t kHeaderFlags = 6;
inline constexpr std::uint8_t kTrainerFlag = 0x04;
inline constexpr std::int32_t kTrainerSize = 512;
inline constexpr std::int32_t kProgramBankSize = 16 * 1024;
inline constexpr std::int32_t kGraphicsBankSize = 8 * 1024;

inline constexpr std::int32_t kStartScreen = 505;

// The four places where the game changes screens; with an end screen set each
// holds a subroutine call into the end-screen patch.
inline constexpr std::array<std::int32_t, 4> kTransitionSites{506, 543, 581, 617};
// The opcode byte of the last site marks that an end screen is set; the two
// bytes after it hold the patch's entry address.
inline constexpr std::int32_t kEndScreenMarker = 617;
inline constexpr std::int32_t kEntryAddressLow = 618;
inline constexpr std::int32_t kEntryAddressHigh = 619;

inline constexpr std::int32_t kScreenCount = 128;
inline constexpr std::int32_t kRecordTableBase = 8139;
inline constexpr std::int32_t kRecordSize = 76;

inline constexpr std::int32_t kEndingText = 29932;
inline constexpr std::int32_t kEndingTextLength = 116;

// The game sees file offset F at address F + 0x7FF0 (0x8000 less the header).
inline constexpr std::int32_t kGameAddressBias = 32752;

// Every screen load reads the ending text, so a usable image reaches its end.
inline constexpr std::int32_t kMinimumImageSize = kEndingText + kEndingTextLength;

constexpr std::int32_t ScreenRecordOffset(std::int32_t screen) {
    return kRecordTableBase + kRecordSize * screen;
}

// The screen whose record starts at the offset; offsets between records give the one before.
constexpr std::int32_t ScreenOfRecordOffset(std::int32_t recordOffset) {
    return (recordOffset - kRecordTableBase) / kRecordSize;
}

constexpr std::int32_t GameAddress(std::int32_t fileOffset) {
    return fileOffset + kGameAddressBias;
}

} // namespace region
