// Programs without a window read the whole image at once and change it whole or not at all:
// an edit that stops part-way (a short image, a full disk) must never leave a cartridge that
// is half old and half new. The editor's own single-byte writers do the changing, on a copy
// that takes the image's place only when every write has succeeded.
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

// Runs edit on an open copy of the image beside it, then puts the copy in the image's place
// (keeping its permissions). When edit or any step throws, the image is left as it was and the
// copy is removed.
void EditImageFile(const std::string& path, const std::function<void(RomImage&)>& edit);
