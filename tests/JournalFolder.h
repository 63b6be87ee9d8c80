// The journals that the code under test writes go into a folder of the test run's own, never the
// user's state. A test that looks at a journal takes a folder of its own for its lifetime.
#pragma once

#include "TempImage.h"

#include <optional>
#include <string>

class ScopedJournalFolder {
public:
    ScopedJournalFolder();
    ~ScopedJournalFolder();
    ScopedJournalFolder(const ScopedJournalFolder&) = delete;
    ScopedJournalFolder& operator=(const ScopedJournalFolder&) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }
    // The one journal file in the folder; fails the test when there is none or several.
    std::filesystem::path journal() const;

private:
    TempFolder folder_;
    std::optional<std::string> previous_;
};
