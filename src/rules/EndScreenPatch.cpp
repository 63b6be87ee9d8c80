/*
 * Builds and recognises the end-screen patch: routine bytes parsed from hex with the screen's
 * index at byte 4, the three-byte calls into that routine, and the arithmetic from a call operand
 * back to a screen. The routine's address is the game address of the end screen's own record.
 */
#include "rules/EndScreenPatch.h"

#include "rom/HexText.h"
#include "rom/RegionMap.h"
#include "rom/RomImage.h"

#include <string>

namespace {
// Entry offsets inside the routine, per transition site.
constexpr std::array<std::int32_t, 4> kSiteEntry{60, 60, 67, 0};

// A call's operand is the 6502's little-endian address.
constexpr int kHighByteShift = 8;
} // namespace

std::int32_t EndScreenEntryAddress(std::int32_t endScreen) {
    return region::GameAddress(region::ScreenRecordOffset(endScreen));
}

std::vector<std::uint8_t> EndScreenPatchBytes(std::string_view patchHex, std::int32_t endScreen) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kEndScreenPatchLength);
    // Takes two hex digits per byte and stops at 74 bytes or when fewer than two digits remain, so
    // an odd last digit is ignored.
    for (std::size_t i = 0; i + 1 < patchHex.size() && bytes.size() < kEndScreenPatchLength;
         i += 2) {
        bytes.push_back(
            static_cast<std::uint8_t>(HexTextToInt(std::string(patchHex.substr(i, 2))) & 0xFF));
    }
    // A short string leaves the tail zero.
    bytes.resize(kEndScreenPatchLength, 0);
    // Stores screen minus one as a byte: screen 1 gives 0, screen 0 gives 0xFF.
    bytes[kEndScreenIndexByte] = static_cast<std::uint8_t>((endScreen - 1) & 0xFF);
    return bytes;
}

std::array<std::uint8_t, 3> TransitionCall(int site, std::int32_t endScreen) {
    // at() throws for a site outside 0..3.
    const std::int32_t target = EndScreenEntryAddress(endScreen) + kSiteEntry.at(site);
    return {kCallOpcode, static_cast<std::uint8_t>(target & 0xFF),
            static_cast<std::uint8_t>((target >> kHighByteShift) & 0xFF)};
}

std::int32_t EndScreenFromEntryAddress(std::int32_t entryAddress) {
    // Integer division drops a remainder below kRecordSize, such as a site's entry offset of 60 or
    // 67.
    return (entryAddress - region::GameAddress(region::kRecordTableBase)) / region::kRecordSize;
}

std::int32_t EndScreenFromCallOperand(std::uint8_t low, std::uint8_t high) {
    // Rebuilds the little-endian operand: low 0x34, high 0x12 give 0x1234.
    return EndScreenFromEntryAddress(low | (high << kHighByteShift));
}

bool RecordHoldsEndScreenRoutine(RomImage& image, std::int32_t record, std::string_view patchHex) {
    // Built for screen 1 only as a reference; the index byte is never compared, so it suits every
    // screen.
    const std::vector<std::uint8_t> routine = EndScreenPatchBytes(patchHex, 1);
    image.Seek(record);
    for (int i = 0; i < kEndScreenPatchLength; ++i) {
        const std::uint8_t byte = image.ReadByte();
        // Returns at the first differing byte, so a foreign record costs at most 74 reads.
        if (!AgreesWithEndScreenRoutine(routine, i, byte)) {
            return false;
        }
    }
    return true;
}

bool AgreesWithEndScreenRoutine(const std::vector<std::uint8_t>& routine, int index,
                                std::uint8_t byte) {
    return index == kEndScreenIndexByte || byte == routine.at(static_cast<std::size_t>(index));
}
