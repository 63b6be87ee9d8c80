// Programs without a window read the whole image at once; they change it through its journal
// (journal/JournaledWrite.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The whole file, opened for reading only, so a read-only image can still be inspected.
// EditorError with the file error texts, or for a file larger than kMaxImageFileSize.
std::vector<std::uint8_t> ReadImageFile(const std::string& path);
// As ReadImageFile for an image about to be edited in place, which only a regular file can be: a
// pipe or a device is refused before anything waits on it.
std::vector<std::uint8_t> ReadRegularImageFile(const std::string& path);
