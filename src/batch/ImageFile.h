// Programs without a window read the whole image at once and change it as the editor does: in
// place, through the opened file, so that its inode, its other names, its owner and an emulator's
// open handle stay. An edit that would stop part-way (a short image, a value refused) must never
// leave a cartridge half old and half new, so the editor's own single-byte writers first run the
// whole edit on a copy in memory, and only an edit that went through reaches the image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class RomImage;

// Far beyond any cartridge of the game; also the most an IPS patch can address.
inline constexpr std::size_t kMaxImageFileSize = 16 * 1024 * 1024;

// The whole file, opened for reading only, so a read-only image can still be inspected.
// EditorError with the file error texts, or for a file larger than kMaxImageFileSize.
std::vector<std::uint8_t> ReadImageFile(const std::string& path);
// As ReadImageFile for an image about to be edited in place, which only a regular file can be: a
// pipe or a device is refused before anything waits on it.
std::vector<std::uint8_t> ReadRegularImageFile(const std::string& path);

// Runs edit on a copy of the image in memory, then writes the bytes it changed into the image
// itself, in the order the edit first wrote them (the editor's safe orders), and puts them on
// disk. When edit or any step before the first write throws, the image is left as it was.
// A read-only image, a folder, a pipe or a device is refused before edit runs.
void EditImageFile(const std::string& path, const std::function<void(RomImage&)>& edit);
