/*
 * Checks raw image bytes and gathers what it finds into an ImageReport. ReportBuilder runs fixed
 * steps in order: size, header, picture folders, start byte, ending text, each screen's record,
 * then the end screen. Each step adds Findings that carry field, value and explanation both as
 * text and as Phrases. PictureCheck remembers each picture file's fault, so a tile code repeated
 * across screens reads its file once; with no picture root, no picture findings arise. The
 * end-screen step must come last, because it looks up the screen entries already gathered and may
 * clear the trips flag on findings already added.
 */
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

// A size_t copy of the record size, for comparison with image sizes.
constexpr std::size_t kRecordSize = static_cast<std::size_t>(region::kRecordSize);

// Wraps text as a literal Phrase, for numbers and hex that fill another phrase's %N slots.
Phrase L(std::string text) {
    return Phrase::Literal(std::move(text));
}

// Null for a negative or past-the-end offset, so a check on a short image is skipped instead of
// reading out of bounds.
std::optional<std::uint8_t> ByteAt(const std::vector<std::uint8_t>& image, std::int32_t offset) {
    if (offset < 0 || static_cast<std::size_t>(offset) >= image.size()) {
        return std::nullopt;
    }
    return image[static_cast<std::size_t>(offset)];
}

// Pads to two digits: 0x7 gives "07".
std::string HexByte(std::uint8_t value) {
    std::string text = IntToHexText(value);
    return text.size() < 2 ? "0" + text : text;
}

// The caller must make sure count bytes exist from bytes on.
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
    // With no root there is no lookup, and every query below answers as if nothing were checked.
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
    // Memoised by relative path: the first query reads the file through TryRead and stores its
    // fault, and later queries return the stored one. With no lookup the answer is always None.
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

// Holds a reference to the image, so the image must outlive the builder; build moves report_ out,
// so it is meant to run once.
class ReportBuilder {
public:
    ReportBuilder(const std::vector<std::uint8_t>& image,
                  const std::optional<std::filesystem::path>& pictures)
        : image_(image), pictures_(pictures) {}

    ImageReport build() {
        report_.imageSize = image_.size();
        // A short image gets the size finding, but every later step still runs and guards its own
        // reads.
        if (image_.size() < static_cast<std::size_t>(region::kMinimumImageSize)) {
            const Phrase size = L(std::to_string(image_.size()));
            add(0, Phrase("image size"), Phrase("%1 bytes", {size}),
                Phrase("the image is %1 bytes long, shorter than the %2 bytes every screen load "
                       "of the editor reads: it loads no screen",
                       {size, L(std::to_string(region::kMinimumImageSize))}));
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
    Finding& add(std::int32_t screen, Phrase field, Phrase value, Phrase text) {
        std::string fieldText = field.text();
        std::string valueText = value.text();
        std::string textText = text.text();
        return report_.findings.emplace_back(
            Finding{screen,
                    std::move(fieldText),
                    std::move(valueText),
                    std::move(textText),
                    {std::move(field), std::move(value), std::move(text)}});
    }

    // An image too short for its header has the size finding already.
    void checkHeader() {
        if (image_.size() < static_cast<std::size_t>(region::kHeaderSize)) {
            return;
        }
        static constexpr std::uint8_t kMagic[] = {'N', 'E', 'S', 0x1A};
        if (!std::equal(std::begin(kMagic), std::end(kMagic), image_.begin())) {
            const std::string found = HexBytes(image_.data(), region::kHeaderMagicLength);
            add(0, Phrase("header"), L(found),
                Phrase("the image starts with %1, not the cartridge header \"NES\" 1A: "
                       "emulators refuse it, and it may not be a Dunmora image at all",
                       {L(found)}));
            // With a wrong magic the bank counts mean nothing, so the size check is skipped.
            return;
        }
        const std::size_t program = image_[region::kProgramBankCount];
        const std::size_t graphics = image_[region::kGraphicsBankCount];
        const bool trainer = (image_[region::kHeaderFlags] & region::kTrainerFlag) != 0;
        // Expected size is header, plus a trainer when the flag is set, plus each bank: 2 program
        // banks and 1 graphics bank without a trainer give kHeaderSize + 2 * kProgramBankSize +
        // kGraphicsBankSize, and any other image size is a finding.
        const std::size_t announced = region::kHeaderSize + (trainer ? region::kTrainerSize : 0) +
                                      program * region::kProgramBankSize +
                                      graphics * region::kGraphicsBankSize;
        if (announced != image_.size()) {
            const Phrase banks(trainer ? "%1 x 16 KiB program, %2 x 8 KiB graphics, a trainer"
                                       : "%1 x 16 KiB program, %2 x 8 KiB graphics",
                               {L(std::to_string(program)), L(std::to_string(graphics))});
            add(0, Phrase("header banks"), banks,
                Phrase("the header announces %1, %2 bytes with the header, but the image is %3 "
                       "bytes long: emulators read the banks from the wrong places or refuse it",
                       {banks, L(std::to_string(announced)), L(std::to_string(image_.size()))}));
        }
    }

    // Records in checkFolder_ whether each of the three folders exists. A missing one gets a
    // single finding that does not trip, and pictureFault then skips every picture in it.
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
                const Phrase path = L((*pictures_ / folder.name).string());
                add(0, Phrase("picture folder"), path,
                    Phrase("no picture folder %1: %2 were not checked against their pictures",
                           {path, Phrase(folder.unchecked)}))
                    .trips = false;
            }
        }
    }

    PictureFault pictureFault(const char* folder, const std::string& path) {
        // None when no picture root was given or the folder was missing, so a missing folder does
        // not become one finding per picture.
        return pictures_ && checkFolder_[folder] ? pictureCheck_.fault(path) : PictureFault::None;
    }

    void readStartScreen() {
        report_.startByte = ByteAt(image_, region::kStartScreen);
        // A byte that DecodeStartScreen rejects is reported; an image too short to have the byte
        // gets no finding here.
        if (report_.startByte && !DecodeStartScreen(*report_.startByte)) {
            const Phrase byte = L(HexByte(*report_.startByte));
            add(0, Phrase("start-screen byte"), byte,
                Phrase("the start-screen byte is %1, which names no screen (%2..%3 name none): the "
                       "editor keeps the start screen it showed before",
                       {byte, L(HexByte(kPastLastScreenByte)), L(HexByte(kFirstWrappedByte - 1))}));
        }
    }

    void readEndingText() {
        const auto first = static_cast<std::size_t>(region::kEndingText);
        const auto length = static_cast<std::size_t>(region::kEndingTextLength);
        // On an image too short for the ending text, endingCodes stays unset and nothing is
        // reported here.
        if (image_.size() < first + length) {
            return;
        }
        report_.endingCodes.emplace(image_.begin() + static_cast<std::ptrdiff_t>(first),
                                    image_.begin() + static_cast<std::ptrdiff_t>(first + length));
        reportForeignCodes(0, Phrase("ending text"), *report_.endingCodes);
    }

    void reportForeignCodes(std::int32_t screen, const Phrase& what,
                            const std::vector<std::uint8_t>& codes) {
        // The decoded text is indexed by the same i as codes; a character at or above
        // kUnknownCodeBase marks a code outside the character table.
        const std::u32string text = DecodeGameText(codes);
        std::vector<Phrase> items;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            if (text[i] >= kUnknownCodeBase) {
                // Characters are counted from 1: the code at index 0 is "character 1".
                items.emplace_back("%1 at character %2",
                                   std::vector{L(HexByte(codes[i])), L(std::to_string(i + 1))});
            }
        }
        if (!items.empty()) {
            const Phrase list = Phrase::List(std::move(items));
            add(screen, what, list,
                Phrase("the %1 holds bytes outside the game character table: %2 (kept as they are "
                       "by a save that nobody edited)",
                       {what, list}));
        }
    }

    // Every screen pushes an entry, even one whose record lies past the end, so report_.screens[n
    // - 1] is always screen n; endScreenDisagreements and expectRoutineIn index it that way.
    void readScreen(std::int32_t screen) {
        ScreenReport entry;
        entry.number = screen;
        entry.record = ScreenRecordIn(image_, screen);
        if (!entry.record) {
            const auto offset = region::ScreenRecordOffset(screen);
            add(screen, Phrase("record"),
                Phrase("bytes %1..%2", {L(std::to_string(offset)),
                                        L(std::to_string(offset + region::kRecordSize - 1))}),
                Phrase("its record lies past the end of the image"));
            report_.screens.push_back(entry);
            return;
        }
        const ScreenRecord& record = *entry.record;
        entry.holdsEndScreenRoutine = HoldsEndScreenRoutine(record);
        report_.screens.push_back(entry);
        // Tiles are checked for routine records too, because the tile codes decide where the
        // editor's load stops.
        checkTiles(screen, record, entry.holdsEndScreenRoutine);
        if (entry.holdsEndScreenRoutine) {
            // Its item, message and enemy bytes are machine code: findings about them would
            // only repeat that.
            return;
        }
        checkObjects(screen, record);
        reportForeignCodes(screen, Phrase("message"),
                           std::vector<std::uint8_t>(record.message.begin(), record.message.end()));
    }

    // Each faulty tile code is listed once, with the first cell it appears in, split into codes
    // with no picture and codes with an invalid one. Separately it keeps the first faulty cell
    // over all codes, which is where the load stops.
    void checkTiles(std::int32_t screen, const ScreenRecord& record, bool holdsRoutine) {
        std::vector<Phrase> missing;
        std::vector<Phrase> broken;
        std::set<std::uint8_t> seen;
        int firstCell = 0;
        PictureFault firstFault = PictureFault::None;
        // Cells are numbered from 1, so firstCell == 0 means no fault was found.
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
            // insert reports false for a code already seen, so a repeated code adds no second
            // entry.
            if (seen.insert(code).second) {
                (fault == PictureFault::CannotOpen ? missing : broken)
                    .emplace_back("%1 (cell %2)",
                                  std::vector{L(IntToHexText(code)), L(std::to_string(cell))});
            }
        }
        const Phrase bytes = L(RoutineBytesText());
        const Phrase cellAt = L(std::to_string(firstCell));
        // A record holding the routine always gets a "record" finding; when a tile is faulty, the
        // text also names the cell and tile where the load stops. expectRoutineIn later stops this
        // finding from tripping when the end screen's calls enter this screen.
        if (holdsRoutine && firstCell == 0) {
            add(screen, Phrase("record"), Phrase("the end-screen routine"),
                Phrase("it holds the end-screen routine in bytes %1 of its record", {bytes}));
        } else if (holdsRoutine) {
            const Phrase tile =
                L(IntToHexText(record.tiles[static_cast<std::size_t>(firstCell - 1)]));
            add(screen, Phrase("record"), Phrase("the end-screen routine"),
                Phrase(firstFault == PictureFault::CannotOpen
                           ? "it holds the end-screen routine in bytes %1 of its record: the "
                             "editor's load stops at cell %2, tile %3, which has no picture"
                           : "it holds the end-screen routine in bytes %1 of its record: the "
                             "editor's load stops at cell %2, tile %3, whose picture is not a "
                             "valid bitmap",
                       {bytes, cellAt, tile}));
        } else if (firstCell != 0) {
            // The finding's value lists missing codes, then broken ones; it is copied before both
            // lists are moved into their own phrases.
            std::vector<Phrase> both = missing;
            both.insert(both.end(), broken.begin(), broken.end());
            const Phrase missingList = Phrase::List(std::move(missing));
            const Phrase brokenList = Phrase::List(std::move(broken));
            Phrase text;
            // Picks one of three texts by which kinds of fault occurred; at least one kind did,
            // since firstCell is set.
            if (missingList.args.empty()) {
                text = Phrase("tile codes whose picture in graph/ is not a valid bitmap: %1; the "
                              "editor's load stops at cell %2",
                              {brokenList, cellAt});
            } else if (brokenList.args.empty()) {
                text = Phrase("tile codes without a picture in graph/: %1; the editor's load "
                              "stops at cell %2",
                              {missingList, cellAt});
            } else {
                text = Phrase("tile codes without a picture in graph/: %1; tile codes whose "
                              "picture in graph/ is not a valid bitmap: %2; the editor's load "
                              "stops at cell %3",
                              {missingList, brokenList, cellAt});
            }
            add(screen, Phrase("tiles"), Phrase::List(std::move(both)), text);
        }
    }

    // The item's or an enemy's picture, as the editor's load would find it.
    void checkPicture(std::int32_t screen, const Phrase& field, const std::string& id,
                      const char* folder, const std::string& path) {
        // A fault comes back only for a folder that exists and is checked, so nothing is added
        // without a picture root.
        switch (pictureFault(folder, path)) {
        case PictureFault::CannotOpen:
            add(screen, field, L(id), Phrase("%1 %2 has no picture %3", {field, L(id), L(path)}));
            break;
        case PictureFault::NotValid:
            add(screen, field, L(id),
                Phrase("%1 %2: its picture %3 is not a valid bitmap", {field, L(id), L(path)}));
            break;
        case PictureFault::None:
            break;
        }
    }

    // What is the field: "item position" or "enemy N position".
    void checkPosition(std::int32_t screen, const Phrase& what, std::uint8_t position) {
        // kUnsetPosition is allowed even though it lies above kLastPlace; any other value above
        // kLastPlace is reported.
        if (position > kLastPlace && position != kUnsetPosition) {
            const Phrase value = L(std::to_string(position));
            const Phrase last = L(std::to_string(kLastPlace));
            add(screen, what, value,
                Phrase("%1 %2 names no place (0..%3 do): the editor leaves the marker where it "
                       "stood and its next clamp makes the field %3",
                       {what, value, last}));
        }
    }

    void checkObjects(std::int32_t screen, const ScreenRecord& record) {
        // The savable-id check and the picture check below are independent, so one id can give
        // both findings.
        if (!ItemIdAllowsSaving(record.itemId)) {
            const Phrase id =
                L(IntToHexText(record.itemId) + " (" + std::to_string(record.itemId) + ")");
            add(screen, Phrase("item id"), id,
                Phrase("item id %1 is above %2 (%3): the editor disables Save screen for it",
                       {id, L(IntToHexText(kLastSavableItemId)),
                        L(std::to_string(kLastSavableItemId))}));
        }
        // Picture paths are built from the id's hex text.
        const std::string item = IntToHexText(record.itemId);
        checkPicture(screen, Phrase("item id"), item, "items", ItemPicturePath(item));
        checkPosition(screen, Phrase("item position"), record.itemPos);
        for (std::size_t enemy = 0; enemy < ScreenRecord::kEnemyCount; ++enemy) {
            // Enemies are numbered from 1 in field names: index 0 is "enemy 1".
            const Phrase number = L(std::to_string(enemy + 1));
            const std::string id = IntToHexText(record.enemyId[enemy]);
            checkPicture(screen, Phrase("enemy %1 id", {number}), id, "enemyes",
                         EnemyPicturePath(id));
            checkPosition(screen, Phrase("enemy %1 position", {number}), record.enemyPos[enemy]);
        }
    }

    void readEndScreen() {
        // All three bytes must exist; on a shorter image the report keeps its default end screen.
        const auto marker = ByteAt(image_, region::kEndScreenMarker);
        const auto low = ByteAt(image_, region::kEntryAddressLow);
        const auto high = ByteAt(image_, region::kEntryAddressHigh);
        if (!marker || !low || !high) {
            return;
        }
        EndScreenReport end;
        // The end screen counts as set only when the marker byte is the call opcode; its operand
        // is read low then high, so low 0x34 and high 0x12 give entry 0x1234.
        end.set = *marker == kCallOpcode;
        if (end.set) {
            end.screen = EndScreenFromCallOperand(*low, *high);
            // Each disagreement is kept as text in the end-screen report and also added as a
            // game-wide finding under screen 0.
            for (Disagreement& reason : endScreenDisagreements(end.screen, *low | (*high << 8))) {
                end.disagreements.push_back(reason.text.text());
                add(0, std::move(reason.field), std::move(reason.value),
                    Phrase("the end screen does not work: %1", {reason.text}));
            }
            // Runs only after every screen's entry and findings exist.
            expectRoutineIn(end.screen);
        }
        report_.endScreen = end;
    }

    // The routine belongs over the record the calls enter; anywhere else it is a screen lost.
    void expectRoutineIn(std::int32_t screen) {
        // An out-of-range screen, or a record without the routine, leaves the findings as they
        // are. Otherwise the routine sits where the calls expect it, so that screen's "record"
        // findings stop tripping.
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
        Phrase field;
        Phrase value;
        Phrase text;
    };

    // Empty when the end screen agrees everywhere. An out-of-range screen returns only the pointer
    // reason, because the other checks need that screen's record.
    std::vector<Disagreement> endScreenDisagreements(std::int32_t screen, std::int32_t entry) {
        const Phrase pointer = L(IntToHexText(entry));
        const Phrase number = L(std::to_string(screen));
        if (screen < 1 || screen > region::kScreenCount) {
            return {{Phrase("end-screen pointer"), Phrase("%1 (screen %2)", {pointer, number}),
                     Phrase("the last call enters %1, which lies in no screen record (it names "
                            "screen %2)",
                            {pointer, number})}};
        }
        std::vector<Disagreement> reasons;
        if (entry != EndScreenEntryAddress(screen)) {
            reasons.push_back(
                {Phrase("end-screen pointer"), pointer,
                 Phrase("the last call enters %1, not the start of screen %2's record (%3)",
                        {pointer, number, L(IntToHexText(EndScreenEntryAddress(screen)))})});
        }
        // Compares the 3-byte call at every transition site but the last with what TransitionCall
        // gives for that site and screen.
        for (std::size_t site = 0; site + 1 < region::kTransitionSites.size(); ++site) {
            const auto expected = TransitionCall(static_cast<int>(site), screen);
            const auto at = static_cast<std::size_t>(region::kTransitionSites[site]);
            if (!std::equal(expected.begin(), expected.end(), image_.begin() + at)) {
                const Phrase where = L(std::to_string(at));
                const Phrase found = L(HexBytes(&image_[at], 3));
                reasons.push_back(
                    {Phrase("end-screen call at %1", {where}), found,
                     Phrase("the call at %1 is %2 where %3 enters screen %4's routine",
                            {where, found, L(HexBytes(expected.data(), 3)), number})});
            }
        }
        // A valid index: screen lies in 1..kScreenCount here, and screens holds one entry per
        // screen.
        const ScreenReport& target = report_.screens[static_cast<std::size_t>(screen - 1)];
        if (!target.record || !target.holdsEndScreenRoutine) {
            reasons.push_back(
                {Phrase("end-screen routine"), Phrase("not in screen %1", {number}),
                 Phrase("screen %1's record does not hold the end-screen routine", {number})});
        } else if (const auto index = target.record->tiles[kEndScreenIndexByte];
                   index != static_cast<std::uint8_t>(screen - 1)) {
            // The routine's index byte must be screen - 1, so screen 5 needs 4; otherwise the text
            // shows the compared screen as index + 1.
            const Phrase compared = L(std::to_string(index + 1));
            reasons.push_back(
                {Phrase("end-screen routine"), Phrase("compares with screen %1", {compared}),
                 Phrase("the routine in screen %1's record compares with screen %2, not %1",
                        {number, compared})});
        }
        return reasons;
    }

    // A reference: the caller's image must outlive the builder.
    const std::vector<std::uint8_t>& image_;
    std::optional<std::filesystem::path> pictures_;
    // Declared after pictures_, so it is built from the already-set pictures_, since members
    // initialise in declaration order.
    PictureCheck pictureCheck_{pictures_};
    // Folder name to whether it exists, filled by checkPictureFolders; operator[] on a name not
    // yet filled inserts false.
    std::map<std::string, bool> checkFolder_;
    ImageReport report_;
};

} // namespace

// Nullopt when the record would run past the end: a record at offset O needs an image at least O +
// kRecordSize long.
std::optional<ScreenRecord> ScreenRecordIn(const std::vector<std::uint8_t>& image,
                                           std::int32_t screen) {
    const auto offset = static_cast<std::size_t>(region::ScreenRecordOffset(screen));
    if (image.size() < offset + kRecordSize) {
        return std::nullopt;
    }
    return DecodeScreenRecord(image.data() + offset);
}

// The inclusive range of record bytes the routine occupies: patch length L gives "0..L-1".
std::string RoutineBytesText() {
    return "0.." + std::to_string(kEndScreenPatchLength - 1);
}

// Walks the record in VisitScreenRecord's order, counting bytes from 0. Each of the first
// kEndScreenPatchLength bytes must agree with the routine, and later bytes are ignored. The
// routine's bytes are built once, on the first call.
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

// A fresh builder for each call, so reports share no cached picture faults.
ImageReport BuildImageReport(const std::vector<std::uint8_t>& image,
                             const std::optional<std::filesystem::path>& pictures) {
    return ReportBuilder(image, pictures).build();
}

// Nullopt when the image had no start byte or its byte names no screen.
std::optional<std::int32_t> StartScreenOf(const ImageReport& report) {
    return report.startByte ? DecodeStartScreen(*report.startByte) : std::nullopt;
}
