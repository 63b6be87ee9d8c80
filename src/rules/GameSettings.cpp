/*
 * Reads and writes the game settings kept at fixed offsets of the open image: the start screen
 * byte, the ending text codes and the end-screen patch. Every transfer is preceded by its own
 * Seek, so no function relies on where another left the position. Setting the end screen writes
 * the routine over the new screen's record, points the transition sites at it, and clears the
 * previous record only after checking it still holds the routine.
 */
#include "rules/GameSettings.h"

#include "rom/GameText.h"
#include "rom/RegionMap.h"
#include "rom/RomImage.h"
#include "rules/PreviousEndScreen.h"
#include "rules/StartScreenByte.h"

#include <vector>

std::optional<std::int32_t> ReadStartScreen(RomImage& image) {
    image.Seek(region::kStartScreen);
    return DecodeStartScreen(image.ReadByte());
}

void WriteStartScreen(RomImage& image, std::int32_t screen) {
    image.Seek(region::kStartScreen);
    image.WriteByte(EncodeStartScreen(screen));
}

void ReadEndingText(RomImage& image, const std::function<void(std::uint8_t)>& onCode) {
    image.Seek(region::kEndingText);
    // Passes exactly kEndingTextLength raw codes, undecoded, one call each.
    for (int i = 0; i < region::kEndingTextLength; ++i) {
        onCode(image.ReadByte());
    }
}

void WriteEndingText(RomImage& image, const std::u32string& text) {
    const std::vector<std::uint8_t> codes =
        EncodeGameText(text, static_cast<std::size_t>(region::kEndingTextLength));
    image.Seek(region::kEndingText);
    // Writes however many codes EncodeGameText returns.
    for (const std::uint8_t code : codes) {
        image.WriteByte(code);
    }
}

bool ReadEndScreenMarker(RomImage& image) {
    image.Seek(region::kEndScreenMarker);
    // The end screen counts as set only when this byte is the call opcode 0x20.
    return image.ReadByte() == kCallOpcode;
}

std::optional<std::int32_t> ReadEndScreen(RomImage& image) {
    if (!ReadEndScreenMarker(image)) {
        return std::nullopt;
    }
    // High is read before low, the order an observer of the accesses sees.
    image.Seek(region::kEntryAddressHigh);
    const std::uint8_t high = image.ReadByte();
    image.Seek(region::kEntryAddressLow);
    const std::uint8_t low = image.ReadByte();
    return EndScreenFromCallOperand(low, high);
}

std::int32_t WriteEndScreen(RomImage& image, std::int32_t screen, std::int32_t previousRecord,
                            std::string_view patchHex) {
    // This offset is returned so the caller can pass it back as previousRecord on the next write.
    const std::int32_t record = region::ScreenRecordOffset(screen);
    image.Seek(record);
    for (const std::uint8_t byte : EndScreenPatchBytes(patchHex, screen)) {
        image.WriteByte(byte);
    }
    // The routine already carries the index; it is written once more on its
    // own so the accesses run routine, index byte, calls, old record.
    image.Seek(record + kEndScreenIndexByte);
    image.WriteByte(static_cast<std::uint8_t>((screen - 1) & 0xFF));

    // Each site gets its own call, its target shifted by that site's entry offset.
    for (std::size_t site = 0; site < region::kTransitionSites.size(); ++site) {
        image.Seek(region::kTransitionSites[site]);
        for (const std::uint8_t byte : TransitionCall(static_cast<int>(site), screen)) {
            image.WriteByte(byte);
        }
    }

    // The remembered record may have been given a real screen again since the
    // patch was found there, or named by another tool's pointer.
    if (ShouldClearPreviousEndScreen(previousRecord, record) &&
        RecordHoldsEndScreenRoutine(image, previousRecord, patchHex)) {
        image.Seek(previousRecord);
        // Zeroes the routine's 74 bytes, not the whole 76-byte record.
        for (int i = 0; i < kEndScreenPatchLength; ++i) {
            image.WriteByte(0);
        }
    }
    return record;
}

std::int32_t PreviousEndScreenRecord(RomImage& image, std::int32_t remembered,
                                     std::string_view patchHex) {
    if (ShouldClearPreviousEndScreen(remembered, 0) &&
        RecordHoldsEndScreenRoutine(image, remembered, patchHex)) {
        return remembered;
    }
    // When the remembered record no longer holds the routine, the record the game's call points to
    // is used; without the marker, remembered is returned unchecked.
    const std::optional<std::int32_t> pointed = ReadEndScreen(image);
    return pointed ? region::ScreenRecordOffset(*pointed) : remembered;
}
