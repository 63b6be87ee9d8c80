// Pictures are found by a path relative to a folder (the start directory, or the tool's
// --pictures folder) as on Windows: letter case does not matter. Each part of the path names
// the entry of that exact name, else the first entry in name order that equals it under ASCII
// case folding (other bytes must match exactly). The window, validate, info and render all look
// pictures up here and check them with CheckWholeBitmap, so they agree on every folder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

// A picture file larger than this is refused unread, as exchange files are.
inline constexpr std::size_t kMaxPictureFileSize = 16 * 1024 * 1024;

enum class PictureFault { None, CannotOpen, NotValid };

struct PictureRead {
    PictureFault fault = PictureFault::None;
    // The whole file when fault is None.
    std::string bytes;
};

// One lookup lists each folder at most once in its lifetime and remembers what each path
// resolved to, so it must not outlive the operation it serves: a picture added or removed on
// disk under another spelling is seen by the next lookup only. Reading opens a path of plain
// names as it is spelt first, and looks it up only when that fails.
class PictureLookup {
public:
    explicit PictureLookup(std::filesystem::path base);

    // The file or folder the path names; none when some part of it names nothing.
    std::optional<std::filesystem::path> Find(std::string_view relativePath);

    PictureRead TryRead(std::string_view relativePath);
    // The bytes of the complete bitmap the path names. Throws EditorError "Cannot open file " +
    // relativePath for a missing file or a folder, and "Bitmap image is not valid" for a file that
    // is too large or not a whole bitmap.
    std::string Read(std::string_view relativePath);

private:
    struct Listing {
        std::unordered_set<std::string> names;
        // Under ASCII case folding, the first name in name order.
        std::unordered_map<std::string, std::string> firstByFolded;
    };

    std::optional<std::string> match(const std::filesystem::path& folder, const std::string& name);
    const Listing& listing(const std::filesystem::path& folder);

    std::filesystem::path base_;
    std::unordered_map<std::string, Listing> listings_;
    std::unordered_map<std::string, std::optional<std::filesystem::path>> found_;
};
