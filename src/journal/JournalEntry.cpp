/*
 * Builds the text of journal lines and the runs they record. ChangedRuns compares an image before
 * and after a write, finds each span of differing bytes and orders the spans by when the write
 * first touched them. SealedEntryText writes an entry as a header line, one run line per run with
 * the before and after bytes in hex, and a seal line whose CRC-32 covers every byte above it.
 * EscapedField keeps each header field free of spaces and line breaks, so a line splits on single
 * spaces.
 */
#include "journal/JournalEntry.h"

#include "rom/Crc32.h"
#include "rom/HexText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <limits>

namespace {

constexpr char kDigits[] = "0123456789abcdef";

// Writes in place, two lowercase digits per byte: the bytes 0x0A 0xFF become "0aff".
void AppendHex(std::string& text, std::string_view bytes) {
    const std::size_t at = text.size();
    text.resize(at + bytes.size() * 2);
    char* digit = text.data() + at;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        *digit++ = kDigits[value >> 4];
        *digit++ = kDigits[value & 0x0F];
    }
}

// Escapes spaces, control bytes, DEL and up, and '%' itself, so a field never holds a separator or
// a lone marker.
bool Breaks(unsigned char byte) {
    return byte <= 0x20 || byte >= 0x7F || byte == '%';
}

// Falls back to the plain count of seconds when gmtime_r cannot convert. The 64-character buffer
// holds both formats used below.
std::string TimeText(std::int64_t time, const char* format) {
    const auto seconds = static_cast<std::time_t>(time);
    std::tm utc{};
    if (gmtime_r(&seconds, &utc) == nullptr) {
        return std::to_string(time);
    }
    char text[64];
    const std::size_t length = std::strftime(text, sizeof text, format, &utc);
    return std::string(text, length);
}

} // namespace

// Counts the after bytes, which for runs from ChangedRuns equal the before bytes in length.
std::int64_t JournalEntry::bytesChanged() const {
    std::int64_t count = 0;
    for (const ChangedRun& run : runs) {
        count += static_cast<std::int64_t>(run.after.size());
    }
    return count;
}

// Reads after at every offset of before, so after must be at least as long. Runs not covered by
// any write keep their offset order and come last.
std::vector<ChangedRun> ChangedRuns(std::string_view before, std::string_view after,
                                    const std::vector<std::int32_t>& writeOrder) {
    struct Found {
        std::uint32_t order;
        ChangedRun run;
    };
    // The first write of a run past the four billionth of one edit ranks with the rest of those.
    constexpr std::uint32_t kNeverWritten = std::numeric_limits<std::uint32_t>::max();
    // Equal bytes are passed a whole block at a time where a block starts, and a word at a time
    // where a word does: an image is tens of kilobytes, most of them unchanged by a write.
    constexpr std::size_t kBlock = 64;
    constexpr std::size_t kWord = 8;
    // Skips only at offsets aligned to count, so an unaligned position falls through to the byte
    // compare below.
    const auto equalFrom = [&](std::size_t at, std::size_t count) {
        return at % count == 0 && at + count <= before.size() &&
               std::memcmp(before.data() + at, after.data() + at, count) == 0;
    };
    std::vector<Found> found;
    for (std::size_t at = 0; at < before.size();) {
        if (equalFrom(at, kBlock)) {
            at += kBlock;
            continue;
        }
        if (equalFrom(at, kWord)) {
            at += kWord;
            continue;
        }
        if (before[at] == after[at]) {
            ++at;
            continue;
        }
        // Extends the run to the next equal byte, so two runs from one call always have at least
        // one equal byte between them.
        const std::size_t start = at;
        while (at < before.size() && before[at] != after[at]) {
            ++at;
        }
        const std::size_t length = at - start;
        found.push_back(
            {kNeverWritten,
             {static_cast<std::int64_t>(start), std::string(before.substr(start, length)),
              std::string(after.substr(start, length))}});
    }
    // Each write ranks the run it falls in, found among the runs in offset order, rather than
    // through an index of every byte of the image: the writes that rank a run come first. An edit
    // writes mostly byte after byte, so the span from one run's start to the next one's is kept
    // from the write before and searched for only when a write leaves it.
    auto span = found.end();
    std::int64_t spanStart = 0;
    std::int64_t spanLimit = 0;
    // The span starts empty at 0 to 0, so the first write always searches.
    for (std::size_t index = 0; index < writeOrder.size() && !found.empty(); ++index) {
        const std::int64_t offset = writeOrder[index];
        if (offset < spanStart || offset >= spanLimit) {
            const auto next = std::upper_bound(
                found.begin(), found.end(), offset,
                [](std::int64_t value, const Found& run) { return value < run.run.offset; });
            // A write before the first run belongs to no run.
            if (next == found.begin()) {
                continue;
            }
            // The span runs from this run's start to the next run's start. A write in the gap
            // after the run moves the span but ranks nothing. Example: runs at 10 (two bytes) and
            // 40 (one byte), writes {40, 11, 10}: 40 ranks run 40 as 0 and 11 ranks run 10 as 1,
            // so the result lists 40 before 10.
            span = std::prev(next);
            spanStart = span->run.offset;
            spanLimit =
                next == found.end() ? std::numeric_limits<std::int64_t>::max() : next->run.offset;
        }
        if (span->order == kNeverWritten &&
            offset < span->run.offset + static_cast<std::int64_t>(span->run.after.size())) {
            span->order =
                static_cast<std::uint32_t>(std::min<std::size_t>(index, kNeverWritten - 1));
        }
    }
    // Stable, so runs with equal rank, including every unwritten run, keep their offset order.
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.order < b.order; });
    std::vector<ChangedRun> runs;
    runs.reserve(found.size());
    for (Found& run : found) {
        runs.push_back(std::move(run.run));
    }
    return runs;
}

std::string EscapedField(std::string_view text) {
    // A lone "%" stands for the empty text, since an empty field would leave two separators side
    // by side.
    if (text.empty()) {
        return "%";
    }
    std::string field;
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (Breaks(byte)) {
            field += '%';
            // Escapes as "%" and two uppercase digits: "a b" becomes "a%20b".
            field += static_cast<char>(std::toupper(kDigits[byte >> 4]));
            field += static_cast<char>(std::toupper(kDigits[byte & 0x0F]));
        } else {
            field += ch;
        }
    }
    return field;
}

// Fails on an empty field or on a '%' without two hex digits after it: "%4" and "%%" both fail.
bool UnescapeField(std::string_view field, std::string& text) {
    text.clear();
    if (field == "%") {
        return true;
    }
    for (std::size_t at = 0; at < field.size(); ++at) {
        if (field[at] != '%') {
            text += field[at];
            continue;
        }
        if (at + 2 >= field.size()) {
            return false;
        }
        const std::uint8_t high = kHexDigitOfByte[static_cast<unsigned char>(field[at + 1])];
        const std::uint8_t low = kHexDigitOfByte[static_cast<unsigned char>(field[at + 2])];
        if (high == kNotHexDigit || low == kNotHexDigit) {
            return false;
        }
        text += static_cast<char>(high * 16 + low);
        at += 2;
    }
    return !field.empty();
}

std::string SealedEntryText(const JournalEntry& entry) {
    std::string text = "entry " + std::to_string(entry.id) + ' ' + std::to_string(entry.time) +
                       ' ' + EscapedField(entry.label.program) + ' ' +
                       EscapedField(entry.label.description) + '\n';
    std::size_t runsSize = 0;
    for (const ChangedRun& run : entry.runs) {
        // Each byte takes four hex digits, two in before and two in after. The 32 covers "run ",
        // the offset, the spaces and the newline.
        runsSize += 32 + 4 * run.before.size();
    }
    text.reserve(text.size() + runsSize + 32);
    for (const ChangedRun& run : entry.runs) {
        text += "run ";
        text += std::to_string(run.offset);
        text += ' ';
        AppendHex(text, run.before);
        text += ' ';
        AppendHex(text, run.after);
        text += '\n';
    }
    // The seal covers the header and the run lines but not the seal line itself.
    const std::uint32_t crc =
        Crc32(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    char seal[16];
    std::snprintf(seal, sizeof seal, "%08x", static_cast<unsigned>(crc));
    text += "seal " + std::to_string(entry.id) + ' ' + seal + '\n';
    return text;
}

std::string StateLine(std::int64_t id, EntryState state) {
    // Any state other than Void is written as done.
    return std::string(state == EntryState::Void ? "void " : "done ") + std::to_string(id) + '\n';
}

std::string EntryTimeText(std::int64_t time) {
    return TimeText(time, "%Y-%m-%d %H:%M:%S UTC");
}

std::string EntryTimeIso(std::int64_t time) {
    return TimeText(time, "%Y-%m-%dT%H:%M:%SZ");
}
