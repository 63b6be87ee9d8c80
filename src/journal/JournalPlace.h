// Where the journal of an image lives: one file per image, in a folder of the user's state, named
// after the image's real path so that every name of the same image (a link, a relative path)
// finds the same journal.
#pragma once

#include <cstddef>
#include <string>

// $DUNMORA_JOURNAL_DIR, else $XDG_STATE_HOME/dunmora-editor, else
// $HOME/.local/state/dunmora-editor (relative values are ignored, as the XDG rules say).
// EditorError when none of them names a folder.
std::string JournalFolder();
// The image's path with its links and dots resolved; EditorError with the file error texts.
std::string RealImagePath(const std::string& imagePath);
// "<16 hex digits of the real path's hash>.journal".
std::string JournalFileName(const std::string& realPath);

// The journal of the image at imagePath; EditorError as JournalFolder and RealImagePath.
std::string JournalPathOf(const std::string& imagePath);

// Past this size the oldest entries leave the journal when a new one comes, until half of it is
// left; the newest entry always stays, whatever its size.
inline constexpr std::size_t kJournalLimit = 4 * 1024 * 1024;
