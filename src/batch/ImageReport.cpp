#include "batch/ImageReport.h"

#include "rom/GameText.h"
#include "rom/HexText.h"
#include "rom/PictureLookup.h"
#include "rom/PicturePaths.h"
#include "rom/RegionMap.h"
#include "rules/EndScreenPatch.h"
#include "rules/ItemIdRule.h"
#include "rules/PlaceRule.h"
#include "rules/StartScreenByte.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

namespace {

constexpr std::size_t kRecordSize = static_cast<std::size_t>(region::kRecordSize);

std::optional<std::uint8_t> ByteAt(const std::vector<std::uint8_t>& image, std::int32_t offset) {
    if (offset < 0 || static_cast<std::size_t>(offset) >= image.size()) {
        return std::nullopt;
    }
    return image[static_cast<std::size_t>(offset)];
}

std::string HexByte(std::uint8_t value) {
    std::string text = IntToHexText(value);
    return text.size() < 2 ? "0" + text : text;
}

std::string HexBytes(const std::uint8_t* bytes, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += (i == 0 ? "" : " ") + HexByte(bytes[i]);
    }
    return text;
}

// What the window would make of each picture, read and checked once: a report asks about
// thousands of names but only a few hundred files.
class PictureCheck {
public:
    explicit PictureCheck(const std::optional<std::filesystem::path>& root) {
        if (root) {
            lookup_.emplace(*root);
        }
    }

    // Whether the folder exists; a finding says so once when it does not.
    bool folderExists(std::string_view folder) {
        if (!lookup_) {
            return false;
        }
        const auto path = lookup_->Find(folder);
        return path && std::filesystem::is_directory(*path);
    }
    PictureFault fault(const std::string& relativePath) {
        if (!lookup_) {
            return PictureFault::None;
        }
        const auto known = faults_.find(relativePath);
        if (known != faults_.end()) {
            return known->second;
        }
        return faults_.emplace(relativePath, lookup_->TryRead(relativePath).fault).first->second;
    }

private:
    std::optional<PictureLookup> lookup_;
    std::map<std::string, PictureFault> faults_;
};

class ReportBuilder {
public:
    ReportBuilder(const std::vector<std::uint8_t>& image,
                  const std::optional<std::filesystem::path>& pictures)
        : image_(image), pictures_(pictures) {}

    ImageReport build() {
        report_.imageSize = image_.size();
        if (image_.size() < static_cast<std::size_t>(region::kMinimumImageSize)) {
            add(0, "image size", std::to_string(image_.size()) + " bytes",
                "the image is " + std::to_string(image_.size()) + " bytes long, shorter than " +
                    "the " + std::to_string(region::kMinimumImageSize) +
                    " bytes every screen load of the editor reads: it loads no screen");
        }
        checkHeader();
        checkPictureFolders();
        readStartScreen();
        readEndingText();
        for (std::int32_t screen = 1; screen <= region::kScreenCount; ++screen) {
            readScreen(screen);
        }
        readEndScreen();
        return std::move(report_);
    }

private:
    Finding& add(std::int32_t screen, std::string field, std::string value, std::string text) {
        return report_.findings.emplace_back(
            Finding{screen, std::move(field), std::move(value), std::move(text)});
    }

    // An image too short for its header has the size finding already.
    void checkHeader() {
        if (image_.size() < static_cast<std::size_t>(region::kHeaderSize)) {
            return;
        }
        static constexpr std::uint8_t kMagic[] = {'N', 'E', 'S', 0x1A};
        if (!std::equal(std::begin(kMagic), std::end(kMagic), image_.begin())) {
            const std::string found = HexBytes(image_.data(), region::kHeaderMagicLength);
            add(0, "header", found,
                "the image starts with " + found + ", not the cartridge header \"NES\" 1A: " +
                    "emulators refuse it, and it may not be a Dunmora image at all");
            return;
        }
        const std::size_t program = image_[region::kProgramBankCount];
        const std::size_t graphics = image_[region::kGraphicsBankCount];
        const bool trainer = (image_[region::kHeaderFlags] & region::kTrainerFlag) != 0;
        const std::size_t announced = region::kHeaderSize + (trainer ? region::kTrainerSize : 0) +
                                      program * region::kProgramBankSize +
                                      graphics * region::kGraphicsBankSize;
        if (announced != image_.size()) {
            const std::string banks = std::to_string(program) + " x 16 KiB program, " +
                                      std::to_string(graphics) + " x 8 KiB graphics" +
                                      (trainer ? ", a trainer" : "");
            add(0, "header banks", banks,
                "the header announces " + banks + ", " + std::to_string(announced) +
                    " bytes with the header, but the image is " + std::to_string(image_.size()) +
                    " bytes long: emulators read the banks from the wrong places or refuse it");
        }
    }

    void checkPictureFolders() {
        if (!pictures_) {
            return;
        }
        struct Folder {
            const char* name;
            const char* unchecked;
        };
        for (const Folder folder : {Folder{"graph", "tile codes"}, Folder{"items", "item ids"},
                                    Folder{"enemyes", "enemy ids"}}) {
            checkFolder_[folder.name] = pictureCheck_.folderExists(folder.name);
            if (!checkFolder_[folder.name]) {
                const std::string path = (*pictures_ / folder.name).string();
                add(0, "picture folder", path,
                    "no picture folder " + path + ": " + folder.unchecked +
                        " were not checked against their pictures")
                    .trips = false;
            }
        }
    }

    PictureFault pictureFault(const char* folder, const std::string& path) {
        return pictures_ && checkFolder_[folder] ? pictureCheck_.fault(path) : PictureFault::None;
    }

    void readStartScreen() {
        report_.startByte = ByteAt(image_, region::kStartScreen);
        if (report_.startByte && !DecodeStartScreen(*report_.startByte)) {
            add(0, "start-screen byte", HexByte(*report_.startByte),
                "the start-screen byte is " + HexByte(*report_.startByte) +
                    ", which names no screen (" + HexByte(kPastLastScreenByte) + ".." +
                    HexByte(kFirstWrappedByte - 1) + " name none): the editor keeps the start " +
                    "screen it showed before");
        }
    }

    void readEndingText() {
        const auto first = static_cast<std::size_t>(region::kEndingText);
        const auto length = static_cast<std::size_t>(region::kEndingTextLength);
        if (image_.size() < first + length) {
            return;
        }
        report_.endingCodes.emplace(image_.begin() + static_cast<std::ptrdiff_t>(first),
                                    image_.begin() + static_cast<std::ptrdiff_t>(first + length));
        reportForeignCodes(0, "ending text", *report_.endingCodes);
    }

    void reportForeignCodes(std::int32_t screen, const std::string& what,
                            const std::vector<std::uint8_t>& codes) {
        const std::u32string text = DecodeGameText(codes);
        std::string list;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            if (text[i] >= kUnknownCodeBase) {
                list += (list.empty() ? "" : ", ") + HexByte(codes[i]) + " at character " +
                        std::to_string(i + 1);
            }
        }
        if (!list.empty()) {
            add(screen, what, list,
                "the " + what + " holds bytes outside the game character table: " + list +
                    " (kept as they are by a save that nobody edited)");
        }
    }

    void readScreen(std::int32_t screen) {
        ScreenReport entry;
        entry.number = screen;
        entry.record = ScreenRecordIn(image_, screen);
        if (!entry.record) {
            const auto offset = region::ScreenRecordOffset(screen);
            add(screen, "record",
                "bytes " + std::to_string(offset) + ".." +
                    std::to_string(offset + region::kRecordSize - 1),
                "its record lies past the end of the image");
            report_.screens.push_back(entry);
            return;
        }
        const ScreenRecord& record = *entry.record;
        entry.holdsEndScreenRoutine = HoldsEndScreenRoutine(record);
        report_.screens.push_back(entry);
        checkTiles(screen, record, entry.holdsEndScreenRoutine);
        if (entry.holdsEndScreenRoutine) {
            // Its item, message and enemy bytes are machine code: findings about them would
            // only repeat that.
            return;
        }
        checkObjects(screen, record);
        reportForeignCodes(screen, "message",
                           std::vector<std::uint8_t>(record.message.begin(), record.message.end()));
    }

    void checkTiles(std::int32_t screen, const ScreenRecord& record, bool holdsRoutine) {
        std::string missing;
        std::string broken;
        std::set<std::uint8_t> seen;
        int firstCell = 0;
        PictureFault firstFault = PictureFault::None;
        for (int cell = 1; cell <= ScreenRecord::kTileCount; ++cell) {
            const std::uint8_t code = record.tiles[static_cast<std::size_t>(cell - 1)];
            const PictureFault fault = pictureFault("graph", TilePicturePath(code));
            if (fault == PictureFault::None) {
                continue;
            }
            if (firstCell == 0) {
                firstCell = cell;
                firstFault = fault;
            }
            if (seen.insert(code).second) {
                std::string& list = fault == PictureFault::CannotOpen ? missing : broken;
                list += (list.empty() ? "" : ", ") + IntToHexText(code) + " (cell " +
                        std::to_string(cell) + ")";
            }
        }
        if (holdsRoutine) {
            add(screen, "record", "the end-screen routine",
                "it holds the end-screen routine in bytes " + RoutineBytesText() +
                    " of its record" +
                    std::string(
                        firstCell == 0
                            ? ""
                            : ": the editor's load stops at cell " + std::to_string(firstCell) +
                                  ", tile " +
                                  IntToHexText(
                                      record.tiles[static_cast<std::size_t>(firstCell - 1)]) +
                                  (firstFault == PictureFault::CannotOpen
                                       ? ", which has no picture"
                                       : ", whose picture is not a valid bitmap")));
        } else if (firstCell != 0) {
            std::string text;
            if (!missing.empty()) {
                text = "tile codes without a picture in graph/: " + missing + "; ";
            }
            if (!broken.empty()) {
                text +=
                    "tile codes whose picture in graph/ is not a valid bitmap: " + broken + "; ";
            }
            add(screen, "tiles", missing + (missing.empty() || broken.empty() ? "" : ", ") + broken,
                text + "the editor's load stops at cell " + std::to_string(firstCell));
        }
    }

    // The item's or an enemy's picture, as the editor's load would find it.
    void checkPicture(std::int32_t screen, const std::string& field, const std::string& id,
                      const char* folder, const std::string& path) {
        switch (pictureFault(folder, path)) {
        case PictureFault::CannotOpen:
            add(screen, field, id, field + " " + id + " has no picture " + path);
            break;
        case PictureFault::NotValid:
            add(screen, field, id,
                field + " " + id + ": its picture " + path + " is not a valid bitmap");
            break;
        case PictureFault::None:
            break;
        }
    }

    void checkPosition(std::int32_t screen, const std::string& what, std::uint8_t position) {
        if (position > kLastPlace && position != kUnsetPosition) {
            add(screen, what + " position", std::to_string(position),
                what + " position " + std::to_string(position) + " names no place (0.." +
                    std::to_string(kLastPlace) +
                    " do): the editor leaves the marker where it stood and its next clamp makes " +
                    "the field " + std::to_string(kLastPlace));
        }
    }

    void checkObjects(std::int32_t screen, const ScreenRecord& record) {
        if (!ItemIdAllowsSaving(record.itemId)) {
            const std::string id =
                IntToHexText(record.itemId) + " (" + std::to_string(record.itemId) + ")";
            add(screen, "item id", id,
                "item id " + id + " is above " + IntToHexText(kLastSavableItemId) + " (" +
                    std::to_string(kLastSavableItemId) +
                    "): the editor disables Save screen for it");
        }
        const std::string item = IntToHexText(record.itemId);
        checkPicture(screen, "item id", item, "items", ItemPicturePath(item));
        checkPosition(screen, "item", record.itemPos);
        for (std::size_t enemy = 0; enemy < ScreenRecord::kEnemyCount; ++enemy) {
            const std::string name = "enemy " + std::to_string(enemy + 1);
            const std::string id = IntToHexText(record.enemyId[enemy]);
            checkPicture(screen, name + " id", id, "enemyes", EnemyPicturePath(id));
            checkPosition(screen, name, record.enemyPos[enemy]);
        }
    }

    void readEndScreen() {
        const auto marker = ByteAt(image_, region::kEndScreenMarker);
        const auto low = ByteAt(image_, region::kEntryAddressLow);
        const auto high = ByteAt(image_, region::kEntryAddressHigh);
        if (!marker || !low || !high) {
            return;
        }
        EndScreenReport end;
        end.set = *marker == kCallOpcode;
        if (end.set) {
            end.screen = EndScreenFromCallOperand(*low, *high);
            for (Disagreement& reason : endScreenDisagreements(end.screen, *low | (*high << 8))) {
                end.disagreements.push_back(reason.text);
                add(0, std::move(reason.field), std::move(reason.value),
                    "the end screen does not work: " + reason.text);
            }
            expectRoutineIn(end.screen);
        }
        report_.endScreen = end;
    }

    // The routine belongs over the record the calls enter; anywhere else it is a screen lost.
    void expectRoutineIn(std::int32_t screen) {
        if (screen < 1 || screen > region::kScreenCount ||
            !report_.screens[static_cast<std::size_t>(screen - 1)].holdsEndScreenRoutine) {
            return;
        }
        for (Finding& finding : report_.findings) {
            if (finding.screen == screen && finding.field == "record") {
                finding.trips = false;
            }
        }
    }

    struct Disagreement {
        std::string field;
        std::string value;
        std::string text;
    };

    std::vector<Disagreement> endScreenDisagreements(std::int32_t screen, std::int32_t entry) {
        const std::string pointer = IntToHexText(entry);
        if (screen < 1 || screen > region::kScreenCount) {
            return {{"end-screen pointer", pointer + " (screen " + std::to_string(screen) + ")",
                     "the last call enters " + pointer + ", which lies in no screen record " +
                         "(it names screen " + std::to_string(screen) + ")"}};
        }
        std::vector<Disagreement> reasons;
        if (entry != EndScreenEntryAddress(screen)) {
            reasons.push_back({"end-screen pointer", pointer,
                               "the last call enters " + pointer + ", not the start of screen " +
                                   std::to_string(screen) + "'s record (" +
                                   IntToHexText(EndScreenEntryAddress(screen)) + ")"});
        }
        for (std::size_t site = 0; site + 1 < region::kTransitionSites.size(); ++site) {
            const auto expected = TransitionCall(static_cast<int>(site), screen);
            const auto at = static_cast<std::size_t>(region::kTransitionSites[site]);
            if (!std::equal(expected.begin(), expected.end(), image_.begin() + at)) {
                const std::string found = HexBytes(&image_[at], 3);
                reasons.push_back({"end-screen call at " + std::to_string(at), found,
                                   "the call at " + std::to_string(at) + " is " + found +
                                       " where " + HexBytes(expected.data(), 3) +
                                       " enters screen " + std::to_string(screen) + "'s routine"});
            }
        }
        const ScreenReport& target = report_.screens[static_cast<std::size_t>(screen - 1)];
        if (!target.record || !target.holdsEndScreenRoutine) {
            reasons.push_back({"end-screen routine", "not in screen " + std::to_string(screen),
                               "screen " + std::to_string(screen) +
                                   "'s record does not hold the end-screen routine"});
        } else if (const auto index = target.record->tiles[kEndScreenIndexByte];
                   index != static_cast<std::uint8_t>(screen - 1)) {
            reasons.push_back({"end-screen routine",
                               "compares with screen " + std::to_string(index + 1),
                               "the routine in screen " + std::to_string(screen) +
                                   "'s record compares with screen " + std::to_string(index + 1) +
                                   ", not " + std::to_string(screen)});
        }
        return reasons;
    }

    const std::vector<std::uint8_t>& image_;
    std::optional<std::filesystem::path> pictures_;
    PictureCheck pictureCheck_{pictures_};
    std::map<std::string, bool> checkFolder_;
    ImageReport report_;
};

} // namespace

std::optional<ScreenRecord> ScreenRecordIn(const std::vector<std::uint8_t>& image,
                                           std::int32_t screen) {
    const auto offset = static_cast<std::size_t>(region::ScreenRecordOffset(screen));
    if (image.size() < offset + kRecordSize) {
        return std::nullopt;
    }
    return DecodeScreenRecord(image.data() + offset);
}

std::string RoutineBytesText() {
    return "0.." + std::to_string(kEndScreenPatchLength - 1);
}

bool HoldsEndScreenRoutine(const ScreenRecord& record) {
    static const std::vector<std::uint8_t> routine = EndScreenPatchBytes(kEndScreenPatchHex, 1);
    bool holds = true;
    int index = 0;
    VisitScreenRecord(record, [&](RecordField, int, std::uint8_t byte) {
        if (index < kEndScreenPatchLength && !AgreesWithEndScreenRoutine(routine, index, byte)) {
            holds = false;
        }
        ++index;
    });
    return holds;
}

ImageReport BuildImageReport(const std::vector<std::uint8_t>& image,
                             const std::optional<std::filesystem::path>& pictures) {
    return ReportBuilder(image, pictures).build();
}

std::optional<std::int32_t> StartScreenOf(const ImageReport& report) {
    return report.startByte ? DecodeStartScreen(*report.startByte) : std::nullopt;
}
