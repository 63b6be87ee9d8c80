// What an image looked like before one of its journal's entries: the entries from the newest back
// to that one are undone in turn, each checked against what it says it wrote.
#pragma once

#include "journal/JournalEntry.h"

#include <cstdint>
#include <string>
#include <vector>

struct RestorePlan {
    std::string before; // the image as it was before the entry
    // Offsets where the image does not hold what an entry wrote there, ascending.
    std::vector<std::int64_t> mismatched;
};

// EditorError when no entry has the id (naming the ids the journal keeps).
RestorePlan PlanRestore(const std::vector<JournalEntry>& entries, std::int64_t id,
                        std::string image);
// "8519..8592, 9000" for at most the first ten ranges, then "and 3 more".
std::string OffsetRangesText(const std::vector<std::int64_t>& offsets);
