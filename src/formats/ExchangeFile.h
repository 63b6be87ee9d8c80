// Exchange files are read and written in one pass each. A write goes through OutputFile: a file
// is replaced only when every byte is on disk, so a full disk or a failing write never leaves half
// a file in place of a good one, and a pipe or device is written directly. Failures carry the same
// texts as the image's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Far more than any exchange file holds, small enough to read into memory at once.
inline constexpr std::size_t kMaxExchangeFileSize = 16 * 1024 * 1024;

// The whole file; EditorError for a file that cannot be opened or read, one that is not a
// regular file (without waiting for a FIFO's writer), or one larger than kMaxExchangeFileSize.
std::string ReadExchangeFile(const std::string& path);
// As ReadExchangeFile, for a file named within a folder held open (see OpenFolder); a symbolic
// link is refused, never followed.
std::string ReadExchangeFileIn(int folderFd, const std::string& name);
// As ReadExchangeFile for a command run from a shell: a pipe or a device is read too, waiting for
// its writer as any command reading from a pipe does.
std::string ReadExchangeStream(const std::string& path);
std::string ReadExchangeStandardInput();
// Creates or replaces the file; on failure the old file, if any, stays as it was. A FIFO that no
// program reads is refused rather than waited for.
void WriteExchangeFile(const std::string& path, std::string_view bytes);
