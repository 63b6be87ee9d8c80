/*
 * Turns an ImageReport into a Qt JSON object holding the facts of the text report: image size,
 * start screen, end screen with its disagreements, ending text, one object per screen, and the
 * findings. ReportJson walks the report's screens through Screen, which uses Position for every
 * item and enemy place, GameText for byte codes and Text for std::string_view fields. A missing
 * value is written as null rather than left out, so a reader always finds every key. The optional
 * screen number narrows both the screens and the findings.
 */
#include "ReportJson.h"

#include "formats/Utf8Text.h"
#include "rom/GameText.h"
#include "rules/ItemIdRule.h"
#include "rules/ItemNames.h"
#include "rules/PalettePresets.h"
#include "rules/PlaceRule.h"
#include "rules/PresetNames.h"

#include <QJsonArray>

namespace {

// Builds from data and size, because a string_view need not end in a zero byte.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString GameText(const std::vector<std::uint8_t>& codes) {
    return QString::fromStdU32String(DecodeGameText(codes));
}

// The raw byte and the unset flag are always written; column and row only for a place up to
// kLastPlace, position p giving column p % kPlaceColumns and row p / kPlaceColumns.
QJsonObject Position(std::uint8_t position) {
    QJsonObject object{{"value", position}};
    if (const auto point = position <= kLastPlace ? std::optional<int>(position) : std::nullopt) {
        object.insert("column", *point % kPlaceColumns);
        object.insert("row", *point / kPlaceColumns);
    }
    object.insert("unset", position == kUnsetPosition);
    return object;
}

QJsonObject Screen(const ScreenReport& screen) {
    QJsonObject object{{"number", screen.number}};
    // A screen without a record keeps its number and gets a null record, with no tiles, item or
    // enemies keys at all.
    if (!screen.record) {
        object.insert("record", QJsonValue::Null);
        return object;
    }
    const ScreenRecord& record = *screen.record;
    QJsonArray tiles;
    for (const std::uint8_t code : record.tiles) {
        tiles.append(code);
    }
    object.insert("tiles", tiles);
    QJsonObject item{{"id", record.itemId},
                     {"position", Position(record.itemPos)},
                     {"saveAllowed", ItemIdAllowsSaving(record.itemId)}};
    const auto name = ItemName(record.itemId);
    item.insert("name", name ? QJsonValue(Text(*name)) : QJsonValue(QJsonValue::Null));
    object.insert("item", item);
    QJsonArray enemies;
    // Every slot is written in order, so an array index is the enemy slot number.
    for (std::size_t enemy = 0; enemy < ScreenRecord::kEnemyCount; ++enemy) {
        enemies.append(QJsonObject{{"id", record.enemyId[enemy]},
                                   {"position", Position(record.enemyPos[enemy])}});
    }
    object.insert("enemies", enemies);
    object.insert("message", GameText({record.message.begin(), record.message.end()}));
    // Palettes are matched as decimal strings; with no match the manual preset name is shown,
    // while the raw numbers are written either way.
    const auto preset =
        MatchPreset(std::to_string(record.palette1), std::to_string(record.palette2));
    object.insert("palettes", QJsonArray{record.palette1, record.palette2});
    object.insert("preset", Text(preset ? PresetName(*preset) : kManualPresetName));
    object.insert("holdsEndScreenRoutine", screen.holdsEndScreenRoutine);
    return object;
}

} // namespace

QJsonObject FindingJson(const Finding& finding) {
    return QJsonObject{{"screen", finding.screen},
                       {"field", Text(finding.field)},
                       {"value", Text(finding.value)},
                       {"text", Text(finding.text)},
                       {"trips", finding.trips}};
}

QJsonObject ReportJson(const ImageReport& report, std::optional<std::int32_t> onlyScreen) {
    QJsonObject object{{"imageSize", static_cast<qint64>(report.imageSize)}};
    const auto start = StartScreenOf(report);
    object.insert("startScreen", start ? QJsonValue(*start) : QJsonValue(QJsonValue::Null));
    if (report.endScreen) {
        QJsonArray reasons;
        for (const std::string& reason : report.endScreen->disagreements) {
            reasons.append(Text(reason));
        }
        // The screen is written as 0 when unset, so the key is always a number; agrees is true
        // exactly when no disagreement was listed.
        object.insert("endScreen",
                      QJsonObject{{"set", report.endScreen->set},
                                  {"screen", report.endScreen->set ? report.endScreen->screen : 0},
                                  {"agrees", reasons.isEmpty()},
                                  {"disagreements", reasons}});
    } else {
        object.insert("endScreen", QJsonValue::Null);
    }
    object.insert("endingText", report.endingCodes ? QJsonValue(GameText(*report.endingCodes))
                                                   : QJsonValue(QJsonValue::Null));
    QJsonArray screens;
    for (const ScreenReport& screen : report.screens) {
        if (!onlyScreen || *onlyScreen == screen.number) {
            screens.append(Screen(screen));
        }
    }
    object.insert("screens", screens);
    QJsonArray findings;
    for (const Finding& finding : report.findings) {
        // A finding with screen 0 is kept whatever screen is asked for.
        if (!onlyScreen || finding.screen == 0 || finding.screen == *onlyScreen) {
            findings.append(FindingJson(finding));
        }
    }
    object.insert("findings", findings);
    return object;
}
