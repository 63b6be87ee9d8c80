#include "batch/GameFolder.h"

#include "batch/EachInParallel.h"
#include "batch/ImageReport.h"
#include "formats/ExchangeFile.h"
#include "formats/MapTable.h"
#include "formats/ScreenExchange.h"
#include "formats/TextLines.h"
#include "formats/TpieFile.h"
#include "formats/Utf8Text.h"
#include "rom/EditorError.h"
#include "rom/GameText.h"
#include "rom/OpenFolder.h"
#include "rom/QuotedText.h"
#include "rom/RomImage.h"
#include "rom/ScreenRecord.h"
#include "rom/WholeFile.h"
#include "rules/GameSettings.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kScreensFolder = "screens";
constexpr const char* kMapExtension = ".map";
constexpr const char* kTpieExtension = ".tpie";
constexpr int kScreenNameDigits = 3;
// The record bytes the end-screen routine leaves: its palette pair.
constexpr int kEndScreenPaletteByte = kEndScreenPatchLength;

constexpr const char* kGitAttributes =
    "# The map and T/P/I/E files end their lines in CR LF, as the editor writes them: keep them\n"
    "# byte for byte, and take the CR for no trailing blank (a message may end in blanks).\n"
    "# merge and diff name dunmora-tool once `dunmora-tool git-setup` has run: cell by cell\n"
    "# merges and a grid in git diff.\n"
    "*.map -text merge=dunmora diff=dunmora whitespace=cr-at-eol\n"
    "*.tpie -text merge=dunmora diff=dunmora whitespace=cr-at-eol,-blank-at-eol\n";

std::string ScreenFileStem(std::int32_t screen) {
    std::string digits = std::to_string(screen);
    digits.insert(0, static_cast<std::size_t>(kScreenNameDigits) - digits.size(), '0');
    return std::string(kScreensFolder) + "/" + digits;
}

// The screen a name of the screens folder stands for: "007.map" is screen 7.
std::optional<std::int32_t> ScreenOfFileName(std::string_view stem) {
    if (stem.size() != kScreenNameDigits ||
        !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::int32_t screen = 0;
    for (const char digit : stem) {
        screen = screen * 10 + (digit - '0');
    }
    if (screen < 1 || screen > region::kScreenCount) {
        return std::nullopt;
    }
    return screen;
}

std::string PathIn(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}

// The end screen as export-all can give it back: only one that works, as set-end writes it, since
// the folder keeps no more of it than its number and the two bytes its record keeps.
std::optional<std::int32_t> ExportableEndScreen(const std::vector<std::uint8_t>& image) {
    const EndScreenReport end = BuildImageReport(image, std::nullopt).endScreen.value();
    if (!end.set) {
        return std::nullopt;
    }
    if (!end.disagreements.empty()) {
        std::string reasons;
        for (const std::string& reason : end.disagreements) {
            reasons += (reasons.empty() ? "" : "; ") + reason;
        }
        throw EditorError("the end screen does not work (" + reasons +
                          "); the folder could not give those bytes back, so save the end "
                          "screen again first (set-end)");
    }
    return end.screen;
}

// With problems, adds the problem under imageName; without, throws the reason alone, for a
// caller that names the image itself.
void RequireWholeImage(const std::vector<std::uint8_t>& image, const std::string& imageName,
                       std::vector<std::string>* problems) {
    if (image.size() >= static_cast<std::size_t>(region::kMinimumImageSize)) {
        return;
    }
    const std::string reason = "the image is " + std::to_string(image.size()) +
                               " bytes long and ends before the ending text (bytes " +
                               std::to_string(region::kEndingText) + ".." +
                               std::to_string(region::kMinimumImageSize - 1) + ")";
    if (!problems) {
        throw EditorError(reason);
    }
    problems->push_back(imageName + ": " + reason);
}

bool SameBytesOnDisk(const std::string& path, const std::string& bytes) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        return false;
    }
    try {
        return ReadExchangeFile(path) == bytes;
    } catch (const EditorError&) {
        // What cannot be read is written afresh; a write that fails too says why.
        return false;
    }
}

// A file of the folder is the folder's own: a symbolic link could lead a write or a read out of
// it (a cloned hack may hold one), and a pipe or a device would block or never end. Both are
// refused by their own kind, which lstat tells without opening anything. Empty when the path
// is a regular file, nothing yet, or of a kind not told (a read refuses all but a regular file).
std::string ForeignTypeProblem(fs::file_type type) {
    if (type == fs::file_type::none || type == fs::file_type::not_found ||
        type == fs::file_type::regular || type == fs::file_type::unknown) {
        return {};
    }
    if (type == fs::file_type::symlink) {
        return "is a symbolic link, which the folder's files never are: it could lead out of "
               "the folder";
    }
    if (type == fs::file_type::directory) {
        return "is a folder, not a file";
    }
    return "is no regular file (a pipe, a device or a socket), which the folder's files never are";
}

std::string ForeignFileProblem(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    return error ? std::string() : ForeignTypeProblem(status.type());
}

// Text after a file's last field, which ends where fieldsEnd begins: a second copy, or the
// markers a merge left; refused, since the import would quietly drop it. Blank lines at the very
// end hold nothing and pass.
std::string LinesAfterProblem(std::string_view bytes, std::size_t fieldsEnd) {
    const std::size_t start = bytes.find_first_not_of("\r\n", fieldsEnd);
    if (start == std::string_view::npos) {
        return {};
    }
    const std::string_view text = bytes.substr(start, bytes.find_first_of("\r\n", start) - start);
    const std::string lastField = std::to_string(LineAt(bytes, fieldsEnd) - 1);
    const bool marker = text.starts_with("<<<<<<<") || text.starts_with("=======") ||
                        text.starts_with(">>>>>>>") || text.starts_with("|||||||");
    return "line " + std::to_string(LineAt(bytes, start)) +
           (marker ? " is a merge conflict marker, after the last field (line " + lastField +
                         "): resolve the conflict first"
                   : " follows the last field (line " + lastField +
                         "); the file holds nothing after it");
}

// A screen's message as the game can show it: UTF-8, at most 16 characters, each in the game's
// table (or an unknown code's stand-in, as export-all writes it). The single-file import stores
// what it cannot show as spaces; a whole folder is refused instead, since it is meant to give
// back every byte.
std::string MessageProblem(const std::string& line) {
    const std::string where = "line 1 (message)";
    const std::u32string message = DecodeExchangeText(line);
    if (EncodeUtf8(message) != line) {
        return where + " is not UTF-8: save the file as UTF-8";
    }
    if (message.size() > static_cast<std::size_t>(ScreenRecord::kMessageLength)) {
        return where + " holds " + std::to_string(message.size()) +
               " characters; a screen's message holds at most " +
               std::to_string(ScreenRecord::kMessageLength);
    }
    for (std::size_t at = 0; at < message.size(); ++at) {
        if (!GameCanShow(message[at])) {
            return where + ": character " + std::to_string(at + 1) + " (" +
                   QuotedText(EncodeUtf8({message[at]})) + ") is not in the game's character table";
        }
    }
    return {};
}

// The file's bytes; EditorError with why they are refused.
template <typename Read> std::string CheckedRead(const std::string& foreign, Read read) {
    if (!foreign.empty()) {
        throw EditorError(foreign);
    }
    std::string bytes = read();
    if (const std::string utf16 = Utf16Problem(bytes); !utf16.empty()) {
        throw EditorError(utf16);
    }
    return bytes;
}

// The tiles a map file of the folder gives; EditorError for a file the folder may not hold.
std::vector<std::uint8_t> MapFileTiles(const std::string& bytes) {
    const ImportedMap mapped = ImportScreenMapFields(ScreenRecord{}, bytes);
    if (const std::string after = LinesAfterProblem(bytes, mapped.fieldsEnd); !after.empty()) {
        throw EditorError(after);
    }
    const auto given = std::min(mapped.columns, ScreenRecord::kTileCount);
    return {mapped.record.tiles.begin(), mapped.record.tiles.begin() + given};
}

// The fields a T/P/I/E file of the folder gives; EditorError for a file the folder may not hold.
ScreenRecord TpieFileFields(const std::string& bytes) {
    const TpieFileText text = ReadTpieFileText(bytes);
    if (const std::string cut = TpieCutShortProblem(text); !cut.empty()) {
        throw EditorError(cut);
    }
    const ScreenRecord fields = ImportScreenTpie(ScreenRecord{}, text.lines);
    if (const std::string message = MessageProblem(text.lines[kTpieMessage]); !message.empty()) {
        throw EditorError(message);
    }
    if (const std::string after = LinesAfterProblem(bytes, text.fieldsEnd); !after.empty()) {
        throw EditorError(after);
    }
    return fields;
}

template <typename Operation> void OnPath(const std::string& path, Operation operation) {
    try {
        operation();
    } catch (const EditorError& error) {
        throw EditorError(path + ": " + error.what());
    }
}

class FolderReader {
public:
    explicit FolderReader(std::string folder) : folder_(std::move(folder)) {}

    GameFolderImport read() {
        std::error_code error;
        if (!fs::is_directory(folder_, error)) {
            result_.problems.push_back(folder_ + ": no such folder");
            return std::move(result_);
        }
        readSettings();
        readScreens();
        refuseFilesOfTheEndScreen();
        return std::move(result_);
    }

private:
    void problem(const std::string& name, const std::string& what) {
        result_.problems.push_back(PathIn(folder_, name) + ": " + what);
    }

    void readSettings() {
        const std::string path = PathIn(folder_, kSettingsFileName);
        try {
            result_.settings = ReadSettingsFile(
                CheckedRead(ForeignFileProblem(path), [&] { return ReadExchangeFile(path); }));
        } catch (const EditorError& error) {
            problem(kSettingsFileName, error.what());
        }
    }

    void readScreens() {
        const fs::path screens = fs::path(folder_) / kScreensFolder;
        std::error_code error;
        const fs::file_status status = fs::symlink_status(screens, error);
        switch (status.type()) {
        case fs::file_type::directory:
            break;
        case fs::file_type::not_found:
            problem(kScreensFolder, "no such folder; export-all writes the screens there, and a "
                                    "folder without it is no exported hack");
            return;
        case fs::file_type::regular:
            problem(kScreensFolder, "is a file, not a folder");
            return;
        default:
            problem(kScreensFolder, ForeignFileProblem(screens));
            return;
        }
        try {
            const OpenFolder folder(screens.string());
            const std::vector<OpenFolder::Entry> entries = folder.entries();
            // Each file's problem in its slot, however the threads take the files; the few
            // problems are then told in the order of their files' names.
            std::vector<std::string> problems(entries.size());
            ForEachIndexInParallel(entries.size(), [&](std::size_t at) {
                problems[at] = readScreenFile(folder, entries[at]);
            });
            std::vector<std::size_t> withProblems;
            for (std::size_t at = 0; at < problems.size(); ++at) {
                if (!problems[at].empty()) {
                    withProblems.push_back(at);
                }
            }
            std::sort(withProblems.begin(), withProblems.end(), [&](std::size_t a, std::size_t b) {
                return entries[a].name < entries[b].name;
            });
            for (const std::size_t at : withProblems) {
                result_.problems.push_back(std::move(problems[at]));
            }
        } catch (const EditorError& failure) {
            problem(kScreensFolder, failure.what());
        }
    }

    // The file's problem, named by its path; empty once its fields are in the result, in the slot
    // of its own screen and kind, which no other file of the folder writes.
    std::string readScreenFile(const OpenFolder& screens, const OpenFolder::Entry& entry) {
        const std::string& fileName = entry.name;
        // Hidden files (.gitattributes, an editor's swap file) are no screen's.
        if (fileName.front() == '.') {
            return {};
        }
        const std::string_view stem = std::string_view(fileName).substr(0, fileName.rfind('.'));
        const std::string_view extension = std::string_view(fileName).substr(stem.size());
        const auto screen = ScreenOfFileName(stem);
        const auto path = [&] {
            return PathIn(folder_, std::string(kScreensFolder) + "/" + fileName);
        };
        if (!screen || (extension != kMapExtension && extension != kTpieExtension)) {
            return path() + ": no file of the folder's screens (screens/001.map to screens/" +
                   std::to_string(region::kScreenCount) + ".tpie)";
        }
        const auto index = static_cast<std::size_t>(*screen - 1);
        // The conversion of the record in hand happens when the folder is applied; whether a
        // file converts does not depend on the record it goes over.
        try {
            const std::string bytes = CheckedRead(ForeignTypeProblem(entry.type), [&] {
                return ReadExchangeFileIn(screens.fd(), fileName);
            });
            if (extension == kMapExtension) {
                result_.mapTiles[index] = MapFileTiles(bytes);
            } else {
                result_.tpieFields[index] = TpieFileFields(bytes);
            }
            return {};
        } catch (const EditorError& error) {
            return path() + ": " + error.what();
        }
    }

    void refuseFilesOfTheEndScreen() {
        if (!result_.settings || !result_.settings->endScreen) {
            return;
        }
        const std::int32_t screen = *result_.settings->endScreen;
        const auto index = static_cast<std::size_t>(screen - 1);
        const std::pair<bool, std::string> files[] = {
            {result_.mapTiles[index].has_value(), ScreenMapFileName(screen)},
            {result_.tpieFields[index].has_value(), ScreenTpieFileName(screen)}};
        for (const auto& [given, name] : files) {
            if (given) {
                problem(name, "screen " + std::to_string(screen) + " is the end screen (" +
                                  kSettingsFileName +
                                  "), whose record holds the end-screen routine, which the file "
                                  "would overwrite");
            }
        }
    }

    std::string folder_;
    GameFolderImport result_;
};

} // namespace

std::string ScreenMapFileName(std::int32_t screen) {
    return ScreenFileStem(screen) + kMapExtension;
}

std::string ScreenTpieFileName(std::int32_t screen) {
    return ScreenFileStem(screen) + kTpieExtension;
}

GameFolderExport GameFolderOf(const std::vector<std::uint8_t>& image) {
    RequireWholeImage(image, {}, nullptr);
    FolderSettings settings;
    settings.startByte = image[region::kStartScreen];
    settings.endScreen = ExportableEndScreen(image);
    settings.endingText = DecodeGameText(
        {image.begin() + region::kEndingText, image.begin() + region::kMinimumImageSize});
    GameFolderExport contents;
    for (std::int32_t screen = 1; screen <= region::kScreenCount; ++screen) {
        if (screen == settings.endScreen) {
            const auto record = image.begin() + region::ScreenRecordOffset(screen);
            settings.endScreenPalettes = {record[kEndScreenPaletteByte],
                                          record[kEndScreenPaletteByte + 1]};
            contents.absent.push_back(ScreenMapFileName(screen));
            contents.absent.push_back(ScreenTpieFileName(screen));
            continue;
        }
        const ScreenRecord record = *ScreenRecordIn(image, screen);
        contents.files.push_back({ScreenMapFileName(screen), ExportScreenMap(record)});
        contents.files.push_back({ScreenTpieFileName(screen), ExportStoredScreenTpie(record)});
    }
    contents.files.push_back({kSettingsFileName, WriteSettingsFile(settings)});
    contents.files.push_back({kGitAttributesFileName, kGitAttributes});
    return contents;
}

std::vector<std::string> FilesAnExportChanges(const std::string& folder,
                                              const GameFolderExport& contents) {
    std::vector<std::string> changed;
    for (const FolderFile& file : contents.files) {
        if (!SameBytesOnDisk(PathIn(folder, file.name), file.bytes)) {
            changed.push_back(file.name);
        }
    }
    for (const std::string& name : contents.absent) {
        std::error_code error;
        if (fs::symlink_status(PathIn(folder, name), error).type() != fs::file_type::not_found) {
            changed.push_back(name);
        }
    }
    return changed;
}

FolderWriteCount WriteGameFolder(const std::string& folder, const GameFolderExport& contents) {
    // Every target is checked before the first is written, so a refusal leaves the folder whole.
    for (const FolderFile& file : contents.files) {
        const fs::path path = PathIn(folder, file.name);
        const fs::path parent = path.parent_path();
        std::error_code error;
        const fs::file_type parentType = fs::symlink_status(parent, error).type();
        const bool parentIsOurs = parent == fs::path(folder) ||
                                  parentType == fs::file_type::directory ||
                                  parentType == fs::file_type::not_found;
        const fs::path refused = parentIsOurs ? path : parent;
        if (const std::string foreign = ForeignFileProblem(refused); !foreign.empty()) {
            throw EditorError(refused.string() + ": " + foreign + "; nothing was written");
        }
    }
    FolderWriteCount count;
    for (const FolderFile& file : contents.files) {
        const std::string path = PathIn(folder, file.name);
        if (SameBytesOnDisk(path, file.bytes)) {
            ++count.unchanged;
            continue;
        }
        std::error_code error;
        fs::create_directories(fs::path(path).parent_path(), error);
        if (error) {
            throw EditorError(fs::path(path).parent_path().string() + ": " + error.message());
        }
        OnPath(path, [&] { WriteWholeFile(path, file.bytes); });
        ++count.written;
    }
    for (const std::string& name : contents.absent) {
        const std::string path = PathIn(folder, name);
        std::error_code error;
        if (fs::remove(path, error)) {
            ++count.removed;
        } else if (error) {
            throw EditorError(path + ": " + error.message());
        }
    }
    return count;
}

int GameFolderImport::screensWithFiles() const {
    int count = 0;
    for (std::size_t i = 0; i < mapTiles.size(); ++i) {
        count += mapTiles[i] || tpieFields[i] ? 1 : 0;
    }
    return count;
}

GameFolderImport ReadGameFolder(const std::string& folder) {
    return FolderReader(folder).read();
}

std::vector<std::string> ImageProblems(const GameFolderImport& folder,
                                       const std::vector<std::uint8_t>& image,
                                       const std::string& imageName) {
    std::vector<std::string> problems;
    RequireWholeImage(image, imageName, &problems);
    if (problems.empty() && folder.settings && !folder.settings->endScreen &&
        image[region::kEndScreenMarker] == kCallOpcode) {
        problems.push_back(imageName + ": the image has an end screen, which " + kSettingsFileName +
                           " does not (end-screen none); no command takes an end screen out");
    }
    return problems;
}

void ApplyGameFolder(RomImage& image, const GameFolderImport& folder) {
    const FolderSettings& settings = folder.settings.value();
    if (settings.endScreen) {
        const std::int32_t screen = *settings.endScreen;
        WriteEndScreen(image, screen, PreviousEndScreenRecord(image, 0));
        image.Seek(region::ScreenRecordOffset(screen) + kEndScreenPaletteByte);
        for (const std::uint8_t byte : settings.endScreenPalettes) {
            image.WriteByte(byte);
        }
    }
    for (std::int32_t screen = 1; screen <= region::kScreenCount; ++screen) {
        const auto& tiles = folder.mapTiles[static_cast<std::size_t>(screen - 1)];
        const auto& fields = folder.tpieFields[static_cast<std::size_t>(screen - 1)];
        if (!tiles && !fields) {
            continue;
        }
        const std::int32_t offset = region::ScreenRecordOffset(screen);
        ScreenRecord record = ReadScreenRecord(image, offset);
        if (fields) {
            const auto kept = record.tiles;
            record = *fields;
            record.tiles = kept;
        }
        if (tiles) {
            std::copy(tiles->begin(), tiles->end(), record.tiles.begin());
        }
        WriteScreenRecord(image, offset, record);
    }
    image.Seek(region::kStartScreen);
    image.WriteByte(settings.startByte);
    WriteEndingText(image, settings.endingText);
}
