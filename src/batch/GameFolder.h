// The whole image as a folder of text files, so that a hack can live in version control: every
// screen as a map file and a TPIE file (screens/001.map, screens/001.tpie, ... sorting by
// screen), every byte as stored, and the game-wide settings in settings.txt (SettingsFile.h).
// The end screen's record holds the end-screen routine instead of tiles: it has no screen files,
// and settings.txt keeps the two bytes the routine leaves. Together they describe every byte the
// editor changes, and nothing else.
#pragma once

#include "batch/SettingsFile.h"
#include "rom/RegionMap.h"
#include "rom/ScreenRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class RomImage;

inline constexpr const char* kSettingsFileName = "settings.txt";
// Beside the screen files, so that it never replaces a .gitattributes of the user's own.
inline constexpr const char* kGitAttributesFileName = "screens/.gitattributes";
std::string ScreenMapFileName(std::int32_t screen);
std::string ScreenTpieFileName(std::int32_t screen);

struct FolderFile {
    // Relative to the folder.
    std::string name;
    std::string bytes;
};

struct GameFolderExport {
    std::vector<FolderFile> files;
    // Files of the format that this image has none of (the end screen's), to be removed when an
    // earlier export left them.
    std::vector<std::string> absent;
};

// Throws EditorError for an image that ends before the ending text, or whose end screen is not
// what set-end writes (a call that enters no screen record, a record without the routine, calls
// or a compare byte of another end screen): the folder could not give those bytes back.
GameFolderExport GameFolderOf(const std::vector<std::uint8_t>& image);

struct FolderWriteCount {
    int written = 0;
    int unchanged = 0;
    int removed = 0;
};

// The files (names relative to the folder) that WriteGameFolder would write or remove: those
// whose bytes differ from the file on disk, and the absent ones an earlier export left.
std::vector<std::string> FilesAnExportChanges(const std::string& folder,
                                              const GameFolderExport& contents);

// Writes each file whole through OutputFile, and only when its bytes differ from the file on
// disk, so that exporting twice touches nothing. Creates the folders it needs. EditorError with
// the file's path in front of the reason.
FolderWriteCount WriteGameFolder(const std::string& folder, const GameFolderExport& contents);

// A folder read and checked whole: every file converted as the imports convert it.
struct GameFolderImport {
    // None when settings.txt is missing or has a problem.
    std::optional<FolderSettings> settings;
    // By screen - 1, each file converted once, as it was checked: the codes a map file gives
    // the first cells (the others keep the record's), and every field but the tiles that a
    // T/P/I/E file gives.
    std::array<std::optional<std::vector<std::uint8_t>>, region::kScreenCount> mapTiles;
    std::array<std::optional<ScreenRecord>, region::kScreenCount> tpieFields;
    // Each "path: what is wrong", naming the line where the file has lines.
    std::vector<std::string> problems;

    // Screens with a map file, a TPIE file or both.
    int screensWithFiles() const;
};

GameFolderImport ReadGameFolder(const std::string& folder);
// What the image itself stands against: an image too short for the records and the ending text,
// or an end screen that the folder's "end-screen none" could not take out.
std::vector<std::string> ImageProblems(const GameFolderImport& folder,
                                       const std::vector<std::uint8_t>& image,
                                       const std::string& imageName);
// For a folder without problems: the end screen first (its routine, calls and the clearing of
// the previous routine's record, then its two bytes), then each screen's files over its record,
// then the start byte and the ending text.
void ApplyGameFolder(RomImage& image, const GameFolderImport& folder);
