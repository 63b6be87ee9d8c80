/*
 * Works out what an image held before a given journal entry. It undoes, newest first, every entry
 * from that one on, over a copy of the image's current bytes, and records each offset where the
 * copy did not hold what an entry says it wrote. OffsetRangesText folds those sorted offsets into
 * a short list of ranges for an error message.
 */
#include "journal/RestorePlan.h"

#include "rom/EditorError.h"

#include <algorithm>

RestorePlan PlanRestore(const std::vector<JournalEntry>& entries, std::int64_t id,
                        std::string image) {
    const auto from = std::find_if(entries.begin(), entries.end(),
                                   [id](const JournalEntry& entry) { return entry.id == id; });
    if (from == entries.end()) {
        if (entries.empty()) {
            throw EditorError("No entry " + std::to_string(id) + ": the journal is empty");
        }
        throw EditorError("No entry " + std::to_string(id) + ": the journal keeps entries " +
                          std::to_string(entries.front().id) + ".." +
                          std::to_string(entries.back().id));
    }
    RestorePlan plan;
    // The reverse walk stops once the found entry itself is undone: at that entry base() is one
    // past it, and the next step makes base() equal to from.
    for (auto entry = entries.rbegin(); entry.base() != from; ++entry) {
        // Void entries never reached the image, so their before bytes are not put back.
        if (entry->state == EntryState::Void) {
            continue;
        }
        for (const ChangedRun& run : entry->runs) {
            for (std::size_t i = 0; i < run.after.size(); ++i) {
                const auto at = static_cast<std::size_t>(run.offset) + i;
                // Offsets past the image's end count as mismatched but are never written, so the
                // plan never grows the image.
                if (at >= image.size()) {
                    plan.mismatched.push_back(static_cast<std::int64_t>(at));
                    continue;
                }
                // A mismatching byte is still set to its before value below, which is what a
                // forced restore writes.
                if (image[at] != run.after[i]) {
                    plan.mismatched.push_back(static_cast<std::int64_t>(at));
                }
                image[at] = run.before[i];
            }
        }
    }
    // The same offset can mismatch in several entries, so sorting and removing duplicates gives
    // each offset once, in ascending order.
    std::sort(plan.mismatched.begin(), plan.mismatched.end());
    plan.mismatched.erase(std::unique(plan.mismatched.begin(), plan.mismatched.end()),
                          plan.mismatched.end());
    plan.before = std::move(image);
    return plan;
}

std::string OffsetRangesText(const std::vector<std::int64_t>& offsets) {
    constexpr int kShownRanges = 10;
    std::string text;
    int ranges = 0;
    // Each pass takes one run of consecutive offsets: {5, 6, 7, 9} gives "5..7, 9".
    for (std::size_t at = 0; at < offsets.size();) {
        std::size_t end = at + 1;
        while (end < offsets.size() && offsets[end] == offsets[end - 1] + 1) {
            ++end;
        }
        // Past ten ranges, the rest are only counted, one per run of consecutive offsets: with 13
        // ranges the text ends ", and 3 more".
        if (ranges == kShownRanges) {
            int more = 0;
            for (; at < offsets.size(); ++more) {
                for (++at; at < offsets.size() && offsets[at] == offsets[at - 1] + 1; ++at) {
                }
            }
            return text + ", and " + std::to_string(more) + " more";
        }
        text += (ranges == 0 ? "" : ", ") + std::to_string(offsets[at]);
        if (end - at > 1) {
            text += ".." + std::to_string(offsets[end - 1]);
        }
        ++ranges;
        at = end;
    }
    return text;
}
