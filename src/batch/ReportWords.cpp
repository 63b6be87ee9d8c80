/*
 * Turns an ImageReport into named fields and text. GameWideFields and ScreenFields build the field
 * lists. ReportText prints those lists, and DiffReports hands the same lists to DiffFields, so a
 * value info shows is the very string diff compares. ItemText, PositionText, PresetText and
 * QuotedGameText word single values the same way wherever they appear.
 */
#include "batch/ReportWords.h"

#include "formats/Utf8Text.h"
#include "rom/GameText.h"
#include "rom/HexText.h"
#include "rom/RegionMap.h"
#include "rules/ItemIdRule.h"
#include "rules/ItemNames.h"
#include "rules/PalettePresets.h"
#include "rules/PlaceRule.h"
#include "rules/PresetNames.h"

namespace {

constexpr int kGridColumns = 8;

// lastByte is the offset whose absence makes the value unreadable. For the ending text the caller
// passes kMinimumImageSize - 1, the last byte of the smallest image.
std::string Unreadable(std::int32_t lastByte) {
    return "unreadable (the image ends before byte " + std::to_string(lastByte) + ")";
}

std::string StartScreenText(const ImageReport& report) {
    if (!report.startByte) {
        return Unreadable(region::kStartScreen);
    }
    if (const auto screen = StartScreenOf(report)) {
        return std::to_string(*screen);
    }
    // A start byte that names no screen is still shown, in hex, so a diff can tell two such bytes
    // apart.
    return "none (byte " + IntToHexText(*report.startByte) + " names no screen)";
}

// The cases are an image too short for the entry address, no call at the marker, or a screen
// number. Only whether the calls and the routine disagree is said here, not how they disagree.
std::string EndScreenText(const ImageReport& report) {
    if (!report.endScreen) {
        return Unreadable(region::kEntryAddressHigh);
    }
    const EndScreenReport& end = *report.endScreen;
    if (!end.set) {
        return "none (no call at " + std::to_string(region::kEndScreenMarker) + ")";
    }
    return std::to_string(end.screen) + (end.disagreements.empty()
                                             ? " (the four calls and the routine agree)"
                                             : " (the calls and the routine disagree)");
}

void AddField(std::vector<ReportField>& fields, std::string name, std::string value) {
    fields.push_back({std::move(name), std::move(value)});
}

// Returns the first field of that name, or null, so DiffFields can tell a missing field from one
// holding an empty string.
const std::string* FindValue(const std::vector<ReportField>& fields, const std::string& name) {
    for (const ReportField& field : fields) {
        if (field.name == name) {
            return &field.value;
        }
    }
    return nullptr;
}

// Fields of a in order, then those only b has; a field one side lacks reads as "(none)".
void DiffFields(const std::string& where, const std::vector<ReportField>& a,
                const std::vector<ReportField>& b, std::vector<std::string>& lines) {
    static const std::string kNone = "(none)";
    // A name is looked up on both sides, so a field only one side has compares against "(none)",
    // e.g. "end-screen routine: in bytes 0..73 of the record -> (none)".
    auto compare = [&](const std::string& name) {
        const std::string* left = FindValue(a, name);
        const std::string* right = FindValue(b, name);
        const std::string& leftText = left ? *left : kNone;
        const std::string& rightText = right ? *right : kNone;
        if (leftText != rightText) {
            lines.push_back(where + name + ": " + leftText + " -> " + rightText);
        }
    };
    for (const ReportField& field : a) {
        compare(field.name);
    }
    for (const ReportField& field : b) {
        if (!FindValue(a, field.name)) {
            compare(field.name);
        }
    }
}

void AppendScreen(std::string& text, const ScreenReport& screen) {
    text += "screen " + std::to_string(screen.number) + "\n";
    const std::vector<ReportField> fields = ScreenFields(screen);
    std::size_t next = 0;
    // The grid consumes the first kTileCount fields, relying on ScreenFields to put the cells
    // first. Without a record the only field is "record", which the loop below prints.
    if (screen.record) {
        text += "  tiles:\n";
        for (int row = 0; row < ScreenRecord::kTileCount / kGridColumns; ++row) {
            text += "   ";
            for (int column = 0; column < kGridColumns; ++column) {
                const std::string& code = fields[next++].value;
                // A one-character code gets two spaces before it and a longer one a single space,
                // so codes of up to two characters line up in columns.
                text += (code.size() < 2 ? "  " : " ") + code;
            }
            text += "\n";
        }
    }
    for (; next < fields.size(); ++next) {
        text += "  " + fields[next].name + ": " + fields[next].value + "\n";
    }
}

} // namespace

std::string ItemText(std::uint8_t itemId) {
    std::string text = IntToHexText(itemId) + " (";
    if (const auto name = ItemName(itemId)) {
        text += *name;
    } else {
        text += "no name";
    }
    if (!ItemIdAllowsSaving(itemId)) {
        text += "; Save screen disabled";
    }
    return text + ")";
}

std::string PositionText(std::uint8_t position) {
    const std::string number = std::to_string(position);
    // Tested first so an unset position gets its own wording. Otherwise, with 16 place columns,
    // position 37 reads column 5, row 2.
    if (position == kUnsetPosition) {
        return number + " (unset: shown as 0, the top-left place)";
    }
    if (position > kLastPlace) {
        return number + " (names no place)";
    }
    return number + " (column " + std::to_string(position % kPlaceColumns) + ", row " +
           std::to_string(position / kPlaceColumns) + ")";
}

std::string PresetText(std::uint8_t palette1, std::uint8_t palette2) {
    const std::string first = std::to_string(palette1);
    const std::string second = std::to_string(palette2);
    // MatchPreset compares the decimal texts of the two bytes. A pair that matches no preset is
    // named kManualPresetName.
    const auto preset = MatchPreset(first, second);
    return first + " " + second + " (" +
           std::string(preset ? PresetName(*preset) : kManualPresetName) + ")";
}

std::string QuotedGameText(const std::vector<std::uint8_t>& codes) {
    return "\"" + EncodeUtf8(DecodeGameText(codes)) + "\"";
}

std::vector<ReportField> GameWideFields(const ImageReport& report) {
    std::vector<ReportField> fields;
    AddField(fields, "image size", std::to_string(report.imageSize) + " bytes");
    AddField(fields, "start screen", StartScreenText(report));
    AddField(fields, "end screen", EndScreenText(report));
    AddField(fields, "ending text",
             report.endingCodes ? QuotedGameText(*report.endingCodes)
                                : Unreadable(region::kMinimumImageSize - 1));
    return fields;
}

std::vector<ReportField> ScreenFields(const ScreenReport& screen) {
    std::vector<ReportField> fields;
    // A record past the end gives this single field, which DiffFields compares like any other.
    if (!screen.record) {
        AddField(fields, "record", "past the end of the image");
        return fields;
    }
    const ScreenRecord& record = *screen.record;
    // Cells are named from 1 while tiles is indexed from 0, so "cell 1" holds tiles[0].
    for (int cell = 1; cell <= ScreenRecord::kTileCount; ++cell) {
        AddField(fields, "cell " + std::to_string(cell),
                 IntToHexText(record.tiles[static_cast<std::size_t>(cell - 1)]));
    }
    AddField(fields, "item", ItemText(record.itemId));
    AddField(fields, "item position", PositionText(record.itemPos));
    for (std::size_t enemy = 0; enemy < ScreenRecord::kEnemyCount; ++enemy) {
        const std::string name = "enemy " + std::to_string(enemy + 1);
        AddField(fields, name + " id", IntToHexText(record.enemyId[enemy]));
        AddField(fields, name + " position", PositionText(record.enemyPos[enemy]));
    }
    AddField(fields, "message", QuotedGameText({record.message.begin(), record.message.end()}));
    AddField(fields, "palettes", PresetText(record.palette1, record.palette2));
    // Present only when the routine was found, so a diff shows it appearing or vanishing against
    // "(none)".
    if (screen.holdsEndScreenRoutine) {
        AddField(fields, "end-screen routine", "in bytes " + RoutineBytesText() + " of the record");
    }
    return fields;
}

std::string ReportText(const ImageReport& report, std::optional<std::int32_t> onlyScreen) {
    std::string text;
    for (const ReportField& field : GameWideFields(report)) {
        text += field.name + ": " + field.value + "\n";
    }
    for (const ScreenReport& screen : report.screens) {
        if (!onlyScreen || *onlyScreen == screen.number) {
            text += "\n";
            AppendScreen(text, screen);
        }
    }
    std::string findings;
    for (const Finding& finding : report.findings) {
        // Image-wide findings (screen 0) stay in the list even when one screen is asked for.
        if (onlyScreen && finding.screen != 0 && finding.screen != *onlyScreen) {
            continue;
        }
        findings += "  " +
                    (finding.screen == 0 ? std::string("image")
                                         : "screen " + std::to_string(finding.screen)) +
                    ": " + finding.text + "\n";
    }
    text += "\nfindings:" + (findings.empty() ? std::string(" none\n") : "\n" + findings);
    return text;
}

std::vector<std::string> DiffReports(const ImageReport& a, const ImageReport& b) {
    std::vector<std::string> lines;
    DiffFields("", GameWideFields(a), GameWideFields(b), lines);
    // Screens are paired by index, not by number, and screens past the end of the shorter list are
    // not compared. Each line is prefixed with the number from a.
    for (std::size_t i = 0; i < a.screens.size() && i < b.screens.size(); ++i) {
        DiffFields("screen " + std::to_string(a.screens[i].number) + ": ",
                   ScreenFields(a.screens[i]), ScreenFields(b.screens[i]), lines);
    }
    return lines;
}
