/*
 * Two readers that load a whole image file into a byte vector through the shared whole-file
 * helpers, both capped at kMaxImageFileSize with the same too-large text; they differ only in
 * which helper does the reading.
 */
#include "batch/ImageFile.h"

#include "rom/EditorError.h"
#include "rom/FileErrorText.h"
#include "rom/RomImage.h"
#include "rom/WholeFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

std::vector<std::uint8_t> ReadImageFile(const std::string& path) {
    const std::string bytes = ReadWholeFile(path, kMaxImageFileSize, kImageTooLargeText);
    return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> ReadRegularImageFile(const std::string& path) {
    const std::string bytes = ReadRegularFile(path, kMaxImageFileSize, kImageTooLargeText);
    return {bytes.begin(), bytes.end()};
}
