/*
 * Three-way merges a file of an exported folder: base, ours and theirs. When all three have the
 * same number of lines it merges line by line; otherwise it merges the whole file. A conflicting
 * line becomes one marked line, so the line count stays that of base. Its message names the line
 * by what it holds in a map, a TPIE file or settings.txt. ShowFolderFile prints a file with the
 * same line names, and a map of exactly one row with every cell as a grid. Merged text keeps our
 * file's line endings and final newline.
 */
#include "batch/FolderFileMerge.h"

#include "formats/TextLines.h"
#include "formats/TpieFile.h"
#include "rom/QuotedText.h"
#include "rom/ScreenRecord.h"

#include <array>
#include <cstdio>

namespace {

// The screen's grid as the window shows it; a map file lists its cells row by row.
constexpr int kGridColumns = ScreenRecord::kTileColumns;
constexpr int kGridRows = ScreenRecord::kTileRows;
constexpr int kMapHeaderLines = 2;
// Two header lines, column count and row count, then one line per grid cell.
constexpr int kMapLines = kMapHeaderLines + kGridColumns * kGridRows;

// One name per TPIE line, in file order; line N is named by index N - 1.
constexpr std::array<const char*, kTpieLineCount> kTpieFieldNames{
    "message",          "palette 1",        "palette 2",        "item position", "enemy 1 position",
    "enemy 2 position", "enemy 3 position", "enemy 4 position", "enemy 1 id",    "enemy 2 id",
    "enemy 3 id",       "enemy 4 id",       "item id"};

constexpr std::string_view kConflictStart = "<<<<<<< ";

// Besides the lines, it keeps the file's form so that JoinLines can write merged text back the
// same way.
struct Lines {
    std::vector<std::string> lines;
    bool crlf = false;
    bool finalLineEnd = false;
};

Lines SplitLines(std::string_view bytes) {
    Lines split;
    // One CRLF anywhere makes every line end of the output CRLF.
    split.crlf = bytes.find("\r\n") != std::string_view::npos;
    split.finalLineEnd = !bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r');
    split.lines = ReadAllLines(bytes);
    return split;
}

std::string JoinLines(const std::vector<std::string>& lines, const Lines& form) {
    const std::string_view end = form.crlf ? "\r\n" : "\n";
    std::string text;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        text += lines[index];
        if (index + 1 < lines.size() || form.finalLineEnd) {
            text += end;
        }
    }
    return text;
}

// The first word of an item's line, or which of the ending text's four quoted lines it is: they
// follow the line "ending-text".
std::string SettingsLineName(const std::vector<std::string>& lines, int number) {
    // number is 1-based and must lie within lines.
    const std::string& line = lines[static_cast<std::size_t>(number - 1)];
    if (!line.empty() && line.front() == '"') {
        for (int earlier = number - 1; earlier >= 1 && number - earlier <= 4; --earlier) {
            const std::string& candidate = lines[static_cast<std::size_t>(earlier - 1)];
            if (candidate.rfind("ending-text", 0) == 0) {
                return "ending-text line " + std::to_string(number - earlier);
            }
            if (candidate.empty() || candidate.front() != '"') {
                break;
            }
        }
    }
    // Otherwise the text before the first blank or tab; the whole line if it has none.
    return line.substr(0, line.find_first_of(" \t"));
}

// What line NUMBER of a file of that kind holds: "cell 7 (row 1, column 7)", "enemy 2 position".
std::string LineName(FolderFileKind kind, const std::vector<std::string>& lines, int number) {
    switch (kind) {
    case FolderFileKind::Map:
        if (number == 1) {
            return "column count";
        }
        if (number == 2) {
            return "row count";
        }
        if (number <= kMapLines) {
            const int cell = number - kMapHeaderLines;
            return "cell " + std::to_string(cell) + " (row " +
                   std::to_string((cell - 1) / kGridColumns + 1) + ", column " +
                   std::to_string((cell - 1) % kGridColumns + 1) + ")";
        }
        break;
    case FolderFileKind::Tpie:
        if (number <= static_cast<int>(kTpieFieldNames.size())) {
            return kTpieFieldNames[static_cast<std::size_t>(number - 1)];
        }
        break;
    case FolderFileKind::Settings:
        return SettingsLineName(lines, number);
    case FolderFileKind::Other:
        break;
    }
    // Lines past what a kind names, and files of other kinds, fall back to their number.
    return "line " + std::to_string(number);
}

// Kept on one line, so the merged file has as many lines as base and later line numbers still
// match.
std::string ConflictLine(const std::string& ours, const std::string& base,
                         const std::string& theirs) {
    return std::string(kConflictStart) + "ours: " + ours + " ||||||| base: " + base +
           " ======= theirs: " + theirs + " >>>>>>>";
}

// Used when the line counts differ. If one side equals base or both sides agree, the other side
// wins outright. Otherwise both sides are written between git-style markers and one conflict is
// reported.
FolderFileMerge MergeWhole(std::string_view base, std::string_view ours, std::string_view theirs) {
    if (ours == base || ours == theirs) {
        return {std::string(theirs), {}};
    }
    if (theirs == base) {
        return {std::string(ours), {}};
    }
    std::string text = "<<<<<<< ours\n";
    text += ours;
    // Ensures that the marker after each side starts its own line.
    if (!ours.empty() && ours.back() != '\n') {
        text += '\n';
    }
    text += "=======\n";
    text += theirs;
    if (!theirs.empty() && theirs.back() != '\n') {
        text += '\n';
    }
    text += ">>>>>>> theirs\n";
    return {text, {"the whole file: both sides changed it, and their lines do not correspond"}};
}

// A value as show-file prints it: between quotes, so that its blanks show.
std::string Quoted(const std::string& value) {
    return "\"" + value + "\"";
}

std::string ShowMap(const std::vector<std::string>& lines) {
    std::string text = "tile codes in hex, " + std::to_string(kGridColumns) + " columns x " +
                       std::to_string(kGridRows) + " rows (the file: " + lines[0] + " x " +
                       lines[1] + " cells)\n        ";
    for (int column = 1; column <= kGridColumns; ++column) {
        char heading[8];
        std::snprintf(heading, sizeof heading, " %3d", column);
        text += heading;
    }
    text += '\n';
    for (int row = 0; row < kGridRows; ++row) {
        text += "row " + std::to_string(row + 1) + ":  ";
        for (int column = 0; column < kGridColumns; ++column) {
            const std::string& cell =
                lines[static_cast<std::size_t>(kMapHeaderLines + row * kGridColumns + column)];
            text += ' ';
            // Pads each cell on the left to three characters, so the columns line up under the
            // headings.
            text += std::string(cell.size() < 3 ? 3 - cell.size() : 0, ' ') + cell;
        }
        text += '\n';
    }
    return text;
}

} // namespace

FolderFileKind FolderFileKindOf(std::string_view name) {
    const auto endsWith = [name](std::string_view ending) {
        return name.size() >= ending.size() && name.substr(name.size() - ending.size()) == ending;
    };
    if (endsWith(".map")) {
        return FolderFileKind::Map;
    }
    if (endsWith(".tpie")) {
        return FolderFileKind::Tpie;
    }
    // The match is on the end of the name, so settings.txt counts at any path; any other name is
    // Other.
    if (endsWith("settings.txt")) {
        return FolderFileKind::Settings;
    }
    return FolderFileKind::Other;
}

FolderFileMerge MergeFolderFile(FolderFileKind kind, std::string_view base, std::string_view ours,
                                std::string_view theirs) {
    const Lines baseLines = SplitLines(base);
    const Lines ourLines = SplitLines(ours);
    const Lines theirLines = SplitLines(theirs);
    // A line-by-line merge needs the lines of all three files to correspond one to one.
    if (ourLines.lines.size() != baseLines.lines.size() ||
        theirLines.lines.size() != baseLines.lines.size()) {
        return MergeWhole(base, ours, theirs);
    }
    FolderFileMerge merge;
    std::vector<std::string> merged;
    for (std::size_t index = 0; index < baseLines.lines.size(); ++index) {
        const std::string& was = baseLines.lines[index];
        const std::string& mine = ourLines.lines[index];
        const std::string& other = theirLines.lines[index];
        // Both sides made the same change, or only ours changed: ours is taken.
        if (mine == other || other == was) {
            merged.push_back(mine);
        } else if (mine == was) {
            merged.push_back(other);
        } else {
            const int number = static_cast<int>(index) + 1;
            // The message gives the line number, what the line holds and all three values quoted,
            // so blanks show.
            merge.conflicts.push_back("line " + std::to_string(number) + " (" +
                                      LineName(kind, baseLines.lines, number) + "): ours " +
                                      QuotedText(mine) + ", theirs " + QuotedText(other) +
                                      ", base " + QuotedText(was));
            merged.push_back(ConflictLine(mine, was, other));
        }
    }
    // The merged text takes our file's line endings and final newline, not theirs.
    merge.bytes = JoinLines(merged, ourLines);
    return merge;
}

std::string ShowFolderFile(FolderFileKind kind, std::string_view bytes) {
    const std::vector<std::string> lines = SplitLines(bytes).lines;
    // Only a map with a single row of all grid cells is drawn as a grid; any other map is listed
    // line by line.
    if (kind == FolderFileKind::Map && lines.size() == static_cast<std::size_t>(kMapLines) &&
        lines[0] == std::to_string(kGridColumns * kGridRows) && lines[1] == "1") {
        return ShowMap(lines);
    }
    std::string text;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const int number = static_cast<int>(index) + 1;
        const std::string& line = lines[index];
        if (kind == FolderFileKind::Settings) {
            // An item's line names itself; the ending text's lines get their number.
            const std::string name = SettingsLineName(lines, number);
            // Lines that start with their own name, empty lines and # comments print as they are;
            // the ending text's quoted lines get "ending-text line N: " in front.
            text += line.rfind(name, 0) == 0 || line.empty() || line.front() == '#'
                        ? line
                        : name + ": " + line;
        } else if (kind == FolderFileKind::Other) {
            text += line;
        } else {
            // Only the TPIE message is quoted, because its spaces matter.
            text += LineName(kind, lines, number) + ": " +
                    (kind == FolderFileKind::Tpie && index == kTpieMessage ? Quoted(line) : line);
        }
        text += '\n';
    }
    return text;
}
