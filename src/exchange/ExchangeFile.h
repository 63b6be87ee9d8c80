// Exchange files are read and written in one pass each. A write goes to a temporary file beside
// the target that replaces it only when every byte is on disk, so a full disk or a failing write
// never leaves half a file in place of a good one. Failures carry the same texts as the image's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Far more than any exchange file holds, small enough to read into memory at once.
inline constexpr std::size_t kMaxExchangeFileSize = 16 * 1024 * 1024;

// The whole file; EditorError for a file that cannot be opened or read, one that is not a
// regular file (without waiting for a FIFO's writer), or one larger than kMaxExchangeFileSize.
std::string ReadExchangeFile(const std::string& path);
// Creates or replaces the file; on failure the old file, if any, stays as it was.
void WriteExchangeFile(const std::string& path, std::string_view bytes);
