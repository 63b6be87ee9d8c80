// Two people's edits of one file of an exported folder (a map, a T/P/I/E file or settings.txt),
// merged against their common base as git's merge driver asks: line by line, since every line
// of these files is one cell or one field. A line that both sides changed to different values is
// the only conflict, and it stays one line, so that the file keeps its numbering and
// `import-all --check` names that line. The same line names turn a file into text a reader
// takes in at a glance, for git's textconv.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class FolderFileKind { Map, Tpie, Settings, Other };

// By the name's ending (git passes the path in the repository, or a temporary file that keeps
// the name's last part): ".map", ".tpie", "settings.txt".
FolderFileKind FolderFileKindOf(std::string_view name);

struct FolderFileMerge {
    std::string bytes;
    // Each conflict as "line 9 (cell 7 (row 1, column 7)): ours 2A, theirs 15, base 14".
    std::vector<std::string> conflicts;
};

// Lines end as OURS ends them. Files whose lines do not correspond (a hand-edited settings.txt
// with its items in another order, say) are merged whole: one side's change is taken, and two
// different changes are one conflict over the whole file.
FolderFileMerge MergeFolderFile(FolderFileKind kind, std::string_view base, std::string_view ours,
                                std::string_view theirs);

// A map as its 8 x 6 grid of hex codes with column and row numbers; a T/P/I/E file and
// settings.txt with each field's name beside its value; LF line ends.
std::string ShowFolderFile(FolderFileKind kind, std::string_view bytes);
