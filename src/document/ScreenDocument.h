// The screen being edited and the game-wide values the window shows, held apart from any
// widget: the tiles and object ids as bytes, every typed field as the exact text it shows (an
// emptied field or an unclamped "999" must still reach Save and fail or convert as typed), and
// where it all came from. The window shows it and turns the user's actions into its edits; Save
// screen and the exports convert it and never read a widget back.
#pragma once

#include "formats/MapTable.h"
#include "formats/TpieFile.h"
#include "rom/ScreenRecord.h"
#include "rules/PlaceRule.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

enum class DocumentText {
    ScreenNumber,
    Message,
    ItemPosition,
    Enemy1Position,
    Enemy2Position,
    Enemy3Position,
    Enemy4Position,
    Palette1,
    Palette2,
    StartScreen,
    EndScreen,
    EndingText,
};
inline constexpr int kDocumentTextCount = static_cast<int>(DocumentText::EndingText) + 1;

// The position text of slot 0 (the item) or 1..4 (the enemies).
DocumentText PositionText(int slot);

// The texts that belong to the shown screen; the others are game-wide or name what to load.
bool IsScreenText(DocumentText which);

// What the window shows of the screen beyond its bytes and texts: a typed position moves no
// marker, a Show box hides one, and a label keeps the last name it was given. An undone edit
// puts these back with the bytes.
struct ScreenView {
    static constexpr int kMarkerCount = ScreenRecord::kEnemyCount + 1;

    // The item's marker first, then the enemies'.
    // Each marker's place (0..191), which the view draws at its pixels.
    std::array<std::int32_t, kMarkerCount> markerPlaces;
    std::array<bool, kMarkerCount> markersShown;
    bool allMarkersShown = true;
    // The item id whose name the item label shows; the label starts with item 0's.
    int itemName = 0;
    // The preset index the palette label names; one outside the presets names the pair manual.
    int presetName = 0;

    ScreenView();
    bool operator==(const ScreenView&) const = default;
};

// How much of the record at recordOffset the screen's values hold. A load chooses its record
// before it reads it, so a load that stops in between leaves the offset on one screen and the
// values on another; Save screen writes only values that all came from their record.
enum class LoadedRecord {
    None,    // no load has chosen a record since the image was named
    Partial, // the record was chosen, and not every value came from it
    Whole,
};

class ScreenDocument {
public:
    static constexpr int kTileCount = ScreenRecord::kTileCount;
    static constexpr int kEnemyCount = ScreenRecord::kEnemyCount;

    ScreenDocument();

    const std::string& text(DocumentText which) const;
    void setText(DocumentText which, std::string text);

    // Cells by index 0..47. A cell that nothing has written since start-up has no code yet:
    // its table entry is empty text.
    std::uint8_t tile(int index) const { return tiles_.at(static_cast<std::size_t>(index)); }
    bool tileRecorded(int index) const { return recorded_.test(static_cast<std::size_t>(index)); }
    void setTile(int index, std::uint8_t code);

    // The hidden table that the map file exchanges: row 0's first 48 entries are the tiles, any
    // other entry is text a map file put there.
    int tableColumns() const { return table_.columns; }
    int tableRows() const { return table_.rows; }
    std::string tableCellText(int column, int row) const;
    // The map import: the table takes the file's counts and its cells beyond the tiles.
    void takeTableShape(const MapTable& table);
    void resetTableShape();

    std::uint8_t itemId() const { return itemId_; }
    void setItemId(std::uint8_t id) { itemId_ = id; }
    int itemPickerIndex() const { return itemPickerIndex_; }
    void setItemPickerIndex(int index) { itemPickerIndex_ = index; }
    std::uint8_t enemyId(int enemy) const { return enemyIds_.at(static_cast<std::size_t>(enemy)); }
    void setEnemyId(int enemy, std::uint8_t id) {
        enemyIds_.at(static_cast<std::size_t>(enemy)) = id;
    }
    int presetIndex() const { return presetIndex_; }
    void setPresetIndex(int index) { presetIndex_ = index; }

    ScreenView& view() { return view_; }
    const ScreenView& view() const { return view_; }

    // The shown screen of another document: its tiles and table, ids, picker and preset
    // indexes, the screen's texts and its view. Where the screen came from and the game-wide
    // texts stay.
    void takeScreen(const ScreenDocument& other);
    bool sameScreen(const ScreenDocument& other) const;
    // Whether the cells and the map table are the same.
    bool sameTiles(const ScreenDocument& other) const;
    // Whether the item and enemy ids and the pickers' indexes are the same.
    bool sameObjects(const ScreenDocument& other) const;
    // Whether every text, game-wide ones included, is the same.
    bool sameTexts(const ScreenDocument& other) const { return texts_ == other.texts_; }
    // Whether the screen came from the same place, and the same is known of the image.
    bool sameSource(const ScreenDocument& other) const;

    // Where the screen came from.
    std::int32_t recordOffset() const { return recordOffset_; }
    LoadedRecord loadedRecord() const { return loadedRecord_; }
    // A load has chosen its record; nothing of it is in the document yet.
    void chooseRecord(std::int32_t recordOffset);
    void markWhole() { loadedRecord_ = LoadedRecord::Whole; }
    // The image now named holds no screen of this document.
    void forgetRecord();
    // Something other than a load wrote over the loaded record: the document takes those bytes
    // and may not be saved over them until the next load.
    void takeOverwrittenRecord(const ScreenRecord& record);
    // Open ROM's first load shows the start screen; later loads the number in the field.
    bool firstLoadDone() const { return firstLoadDone_; }
    void setFirstLoadDone(bool done) { firstLoadDone_ = done; }
    // The record that holds the end-screen routine: learnt at the first load that finds the
    // calls, moved by each save of the end screen. 0 while none is known.
    std::int32_t endScreenRecordOffset() const { return endScreenRecordOffset_; }
    void setEndScreenRecordOffset(std::int32_t offset) { endScreenRecordOffset_ = offset; }

    // Save screen first brings a position or palette number that no byte can hold to the
    // nearest one its field allows, as the field's own clamp would: a typed "300" that no clamp
    // has seen yet must not reach the image as its low byte 44, a place nobody chose. A number
    // 0..255 is a byte and stays as it is (a position 200 loaded from the image is saved as
    // 200); a text that is no number stays, for the conversion to refuse.
    void clampNumbersForSave();
    // What Save screen writes: the bytes as they are, the typed texts converted in record
    // order (a position or palette text that is no number fails with its text), the message
    // padded to 16 characters. Says nothing about whether the record may be written.
    ScreenRecord recordToSave() const;
    // The message as a save leaves it in the field: padded with spaces to 16 characters.
    std::string paddedMessage() const;
    // The exchange files as the export buttons write them.
    std::string mapFileBytes() const;
    TpieLines tpieLines() const;

private:
    std::array<std::string, kDocumentTextCount> texts_;
    std::array<std::uint8_t, kTileCount> tiles_{};
    std::bitset<kTileCount> recorded_;
    MapTable table_;
    std::uint8_t itemId_ = 0;
    int itemPickerIndex_ = 0;
    std::array<std::uint8_t, kEnemyCount> enemyIds_{};
    int presetIndex_ = 0;
    ScreenView view_;
    std::int32_t recordOffset_ = 0;
    LoadedRecord loadedRecord_ = LoadedRecord::None;
    bool firstLoadDone_ = false;
    std::int32_t endScreenRecordOffset_ = 0;
};
