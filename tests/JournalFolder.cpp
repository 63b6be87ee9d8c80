/*
 * Points the journal folder variable at a temporary folder for the whole test run, and lets one
 * test swap in a folder of its own for its lifetime, restoring the earlier value afterwards.
 */
#include "JournalFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {

constexpr const char* kVariable = "DUNMORA_JOURNAL_DIR";

// Set before any test runs, for the whole run.
const struct RunJournalFolder {
    // The folder member is built before this constructor body runs, so its path is ready; the
    // object is built during static initialization, before any test body.
    RunJournalFolder() { ::setenv(kVariable, folder.path().c_str(), 1); }
    TempFolder folder;
} runFolder;

} // namespace

ScopedJournalFolder::ScopedJournalFolder() {
    if (const char* value = std::getenv(kVariable)) {
        previous_ = value;
    }
    ::setenv(kVariable, folder_.path().c_str(), 1);
}

ScopedJournalFolder::~ScopedJournalFolder() {
    if (previous_) {
        ::setenv(kVariable, previous_->c_str(), 1);
    } else {
        ::unsetenv(kVariable);
    }
}

std::filesystem::path ScopedJournalFolder::journal() const {
    std::vector<std::filesystem::path> journals;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
        if (entry.path().extension() == ".journal") {
            journals.push_back(entry.path());
        }
    }
    // A count other than one is reported without stopping the test; the first entry found, or an
    // empty path, is still returned.
    EXPECT_EQ(journals.size(), 1u);
    return journals.empty() ? std::filesystem::path() : journals.front();
}
