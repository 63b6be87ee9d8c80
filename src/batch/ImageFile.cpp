#include "batch/ImageFile.h"

#include "rom/EditorError.h"
#include "rom/FileErrorText.h"
#include "rom/RomImage.h"
#include "rom/WholeFile.h"

#include <cerrno>
#include <unistd.h>

namespace {

constexpr const char* kTooLarge = "The file is larger than 16 MiB (16777216 bytes)";

} // namespace

std::vector<std::uint8_t> ReadImageFile(const std::string& path) {
    const std::string bytes = ReadWholeFile(path, kMaxImageFileSize, kTooLarge);
    return {bytes.begin(), bytes.end()};
}

void EditImageFile(const std::string& path, const std::function<void(RomImage&)>& edit) {
    const std::string bytes = ReadWholeFile(path, kMaxImageFileSize, kTooLarge);
    // The copy is writable whatever the image is; a read-only image stays unchanged as the
    // editor would leave it.
    if (::access(path.c_str(), W_OK) != 0) {
        throw EditorError(FileErrorText(errno));
    }
    FileBeside copy(path, bytes);
    RomImage image;
    image.setPath(copy.path());
    {
        RomSession session(image);
        edit(image);
        session.close();
    }
    copy.ReplaceTarget();
}
