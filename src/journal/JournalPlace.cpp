/*
 * Turns an image path into the path of its journal file. The folder is the first of three
 * environment variables that holds an absolute path, and the file name is a hash of the image's
 * resolved path. Two different spellings of one file therefore resolve alike and share one journal
 * name.
 */
#include "journal/JournalPlace.h"

#include "rom/EditorError.h"
#include "rom/FileErrorText.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits.h>
#include <memory>

namespace {

// Returns an empty string both when the variable is unset and when it is relative, so
// JournalFolder falls through to the next choice in either case.
std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') {
        return {};
    }
    return value;
}

} // namespace

std::string JournalFolder() {
    if (std::string folder = AbsoluteVariable("DUNMORA_JOURNAL_DIR"); !folder.empty()) {
        return folder;
    }
    if (const std::string state = AbsoluteVariable("XDG_STATE_HOME"); !state.empty()) {
        return state + "/dunmora-editor";
    }
    if (const std::string home = AbsoluteVariable("HOME"); !home.empty()) {
        return home + "/.local/state/dunmora-editor";
    }
    throw EditorError("No folder for the journal: neither DUNMORA_JOURNAL_DIR, XDG_STATE_HOME "
                      "nor HOME names one");
}

std::string RealImagePath(const std::string& imagePath) {
    if (imagePath.empty() || imagePath.find('\0') != std::string::npos) {
        throw EditorError("Invalid filename");
    }
    // With a null buffer realpath allocates its result; the unique_ptr frees it on every path out,
    // including when copying it into the returned string throws.
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(imagePath.c_str(), nullptr),
                                                           &std::free);
    if (!real) {
        throw EditorError(FileErrorText(errno));
    }
    return real.get();
}

std::string JournalFileName(const std::string& realPath) {
    // Each byte is XORed in, then the hash is multiplied, so the same real path always gives the
    // same name.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char ch : realPath) {
        hash ^= static_cast<unsigned char>(ch);
        hash *= 1099511628211ULL;
    }
    // Sixteen hex digits plus ".journal" and the terminating NUL take 25 bytes, which fits in 32.
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.journal", static_cast<unsigned long long>(hash));
    return name;
}

std::string JournalPathOf(const std::string& imagePath) {
    return JournalFolder() + '/' + JournalFileName(RealImagePath(imagePath));
}
