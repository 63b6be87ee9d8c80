/*
 * Resolves a picture path part by part below a base folder, matching names under ASCII case
 * folding, and reads and checks the bitmap it names. Find remembers each path's result in found_,
 * misses included, and match lists each folder once into listings_. TryRead opens a plain relative
 * path as spelt first and turns to Find only when that open fails; Read turns its fault into an
 * EditorError.
 */
#include "rom/PictureLookup.h"

#include "rom/BitmapCheck.h"
#include "rom/EditorError.h"
#include "rom/WholeFile.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kNotValid = "Bitmap image is not valid";

// Only A to Z are lowered; bytes from 0x80 up pass unchanged, so non-ASCII letters must match
// exactly.
std::string FoldAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

std::vector<std::string> PartsOf(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The loop runs once past the last slash so the last part is taken, and empty parts are
    // dropped: "a//b/" gives "a" and "b".
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start) {
            parts.emplace_back(path.substr(start, slash - start));
        }
        start = slash + 1;
    }
    return parts;
}

// A path of plain names only: opened as it is spelt, it names what the lookup would find first.
bool IsPlainRelative(std::string_view path) {
    if (path.empty() || path.front() == '/') {
        return false;
    }
    std::size_t start = 0;
    // Empty parts pass here, so "a//b" counts as plain; only a "." or ".." part, or a leading
    // slash, makes the path not plain.
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, slash - start);
        if (part == "." || part == "..") {
            return false;
        }
        start = slash + 1;
    }
    return true;
}

} // namespace

// An empty base becomes ".", so TryRead's plain open builds "./name" and never a path from the
// root.
PictureLookup::PictureLookup(std::filesystem::path base)
    : base_(base.empty() ? std::filesystem::path(".") : std::move(base)) {}

std::optional<std::filesystem::path> PictureLookup::Find(std::string_view relativePath) {
    const std::string key(relativePath);
    if (const auto known = found_.find(key); known != found_.end()) {
        return known->second;
    }
    std::optional<std::filesystem::path> result;
    const std::vector<std::string> parts = PartsOf(relativePath);
    if (!parts.empty()) {
        std::filesystem::path folder =
            relativePath.front() == '/' ? std::filesystem::path("/") : base_;
        result = folder;
        for (const std::string& part : parts) {
            const auto name =
                part == "." || part == ".." ? std::optional(part) : match(*result, part);
            if (!name) {
                result.reset();
                break;
            }
            *result = (*result / *name).lexically_normal();
        }
    }
    found_.emplace(key, result);
    return result;
}

std::optional<std::string> PictureLookup::match(const std::filesystem::path& folder,
                                                const std::string& name) {
    const auto listed = listings_.find(folder.string());
    if (listed == listings_.end()) {
        // The exact name needs no listing; most paths are spelt as the files are.
        std::error_code error;
        if (std::filesystem::exists(folder / name, error)) {
            return name;
        }
    }
    const Listing& entries = listed != listings_.end() ? listed->second : listing(folder);
    if (entries.names.count(name) != 0) {
        return name;
    }
    // Sorting in listing keeps the smallest name per folded key, since emplace leaves an existing
    // key alone: with "A.bmp" and "a.bmp" listed, "a.BMP" gives "A.bmp", as 'A' sorts before 'a'.
    const auto folded = entries.firstByFolded.find(FoldAscii(name));
    if (folded == entries.firstByFolded.end()) {
        return std::nullopt;
    }
    return folded->second;
}

const PictureLookup::Listing& PictureLookup::listing(const std::filesystem::path& folder) {
    Listing& entries = listings_[folder.string()];
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be listed, or one whose listing fails partway, keeps what was read so
    // far, and that listing stays cached for the lookup's lifetime.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    for (std::string& name : names) {
        entries.firstByFolded.emplace(FoldAscii(name), name);
        entries.names.insert(std::move(name));
    }
    return entries;
}

PictureRead PictureLookup::TryRead(std::string_view relativePath) {
    PictureRead read;
    // Most paths are spelt as their files are: opening them as they stand saves the lookup its
    // checks of each part, and only a failed open looks further.
    bool opened = false;
    if (IsPlainRelative(relativePath)) {
        try {
            read.bytes = ReadWholeFile(base_.native() + '/' + std::string(relativePath),
                                       kMaxPictureFileSize, kNotValid);
            opened = true;
        } catch (const EditorError& error) {
            // Only the kNotValid text given to ReadWholeFile settles the verdict; any other
            // failure falls through to Find, which may find the file under another case.
            if (std::string_view(error.what()) == kNotValid) {
                return {PictureFault::NotValid, {}};
            }
        }
    }
    if (!opened) {
        const auto path = Find(relativePath);
        if (!path) {
            return {PictureFault::CannotOpen, {}};
        }
        try {
            read.bytes = ReadWholeFile(path->string(), kMaxPictureFileSize, kNotValid);
        } catch (const EditorError& error) {
            read.fault = std::string_view(error.what()) == kNotValid ? PictureFault::NotValid
                                                                     : PictureFault::CannotOpen;
            read.bytes.clear();
            return read;
        }
    }
    // The bytes are dropped on failure, so a faulted read never carries any.
    if (!CheckWholeBitmap(read.bytes)) {
        read.fault = PictureFault::NotValid;
        read.bytes.clear();
    }
    return read;
}

std::string PictureLookup::Read(std::string_view relativePath) {
    PictureRead read = TryRead(relativePath);
    switch (read.fault) {
    case PictureFault::CannotOpen:
        throw EditorError("Cannot open file " + std::string(relativePath));
    case PictureFault::NotValid:
        throw EditorError(kNotValid);
    case PictureFault::None:
        break;
    }
    return std::move(read.bytes);
}
