/*
 * Creates and applies IPS patches. Creation finds ranges of changed bytes, merges ranges split by
 * a few unchanged bytes, cuts each into literal and run pieces of at most 0xFFFF bytes, moves any
 * piece off the offset that would read as the footer, and writes the header, one record per piece,
 * the footer and, for a shorter edited image, a truncation size. Applying parses the whole patch
 * into records pointing back into the patch bytes, checks the size of the result, and only then
 * writes the records in order onto a copy of the image.
 */
#include "rom/IpsPatch.h"

#include "rom/EditorError.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kHeader = "PATCH";
constexpr std::string_view kFooter = "EOF";
constexpr std::size_t kMaxRecordSize = 0xFFFF;
// A record starting here would have its offset read as the "EOF" marker.
constexpr std::size_t kFooterOffset = 0x454F46;
// A run costs a record of 8 bytes and usually splits a literal record in two (5 more): shorter
// runs are cheaper carried inside the literal.
constexpr std::size_t kMinRunRecord = 14;
// Carrying a few unchanged bytes costs less than the 5-byte header of a new record.
constexpr std::size_t kMaxCarriedGap = 4;

// A stretch of the edited image written as one record; a run stores its single byte value once.
struct Piece {
    std::size_t start;
    std::size_t size;
    bool run;
};

// Checked on both inputs before any work, so an oversized input fails with its name and size.
void RequireAddressable(const std::vector<std::uint8_t>& bytes, const char* what) {
    if (bytes.size() > kMaxIpsInputSize) {
        throw EditorError(std::string("The ") + what + " is " + std::to_string(bytes.size()) +
                          " bytes long; IPS patches address at most 16 MiB (16777216 bytes)");
    }
}

bool Differs(const std::vector<std::uint8_t>& original, const std::vector<std::uint8_t>& edited,
             std::size_t at) {
    // Every byte beyond the original's end counts as changed, so a longer edited image has its
    // tail written out.
    return at >= original.size() || original[at] != edited[at];
}

// Ranges [first, second) of changed bytes; close neighbours share one range.
std::vector<std::pair<std::size_t, std::size_t>>
ChangedRanges(const std::vector<std::uint8_t>& original, const std::vector<std::uint8_t>& edited) {
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    const std::size_t size = edited.size();
    std::size_t at = 0;
    while (at < size) {
        if (!Differs(original, edited, at)) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        std::size_t end = at;
        for (;;) {
            while (end < size && Differs(original, edited, end)) {
                ++end;
            }
            std::size_t next = end;
            // Up to kMaxCarriedGap unchanged bytes are scanned; a changed byte within that gap
            // makes the range absorb the gap. With changes at 10, 11 and 16, the gap 12..15 is
            // four bytes and one range [10, 17) results; had the next change been at 17, the gap
            // would be five and the ranges would stay apart.
            while (next < size && next - end <= kMaxCarriedGap &&
                   !Differs(original, edited, next)) {
                ++next;
            }
            if (next < size && next - end <= kMaxCarriedGap && Differs(original, edited, next)) {
                end = next;
                continue;
            }
            break;
        }
        // The range ends just past its last changed byte, so trailing unchanged bytes are never
        // carried.
        ranges.emplace_back(start, end);
        at = end;
    }
    return ranges;
}

void AddSplit(std::vector<Piece>& pieces, std::size_t start, std::size_t size, bool run) {
    while (size > 0) {
        // Sizes are 2 bytes: 70000 bytes become pieces of 65535 and 4465; a size of zero adds
        // nothing, dropping empty literals.
        const std::size_t part = std::min(size, kMaxRecordSize);
        pieces.push_back({start, part, run});
        start += part;
        size -= part;
    }
}

// Long runs of one byte become run records; the rest stays literal.
void AddRange(std::vector<Piece>& pieces, const std::vector<std::uint8_t>& edited,
              std::size_t start, std::size_t end) {
    std::size_t literalStart = start;
    std::size_t at = start;
    while (at < end) {
        std::size_t runEnd = at + 1;
        while (runEnd < end && edited[runEnd] == edited[at]) {
            ++runEnd;
        }
        if (runEnd - at >= kMinRunRecord) {
            // The pending literal is flushed before the run: in a 20-byte range whose bytes 3 to
            // 18 are equal, this gives a 3-byte literal, a 16-byte run, then a 1-byte literal.
            AddSplit(pieces, literalStart, at - literalStart, false);
            AddSplit(pieces, at, runEnd - at, true);
            literalStart = runEnd;
        }
        at = runEnd;
    }
    AddSplit(pieces, literalStart, end - literalStart, false);
}

// The piece starts one byte earlier instead, carrying that byte as the edited image has it.
void AvoidFooterOffset(std::vector<Piece>& pieces, const std::vector<std::uint8_t>& edited) {
    std::vector<Piece> result;
    for (const Piece& piece : pieces) {
        if (piece.start != kFooterOffset) {
            result.push_back(piece);
            continue;
        }
        const std::size_t earlier = kFooterOffset - 1;
        // A literal, or a run whose preceding byte has the same value, grows by one byte, and
        // AddSplit divides it again if that passes 0xFFFF. Otherwise the two bytes become a
        // literal and the run resumes one byte later, adding nothing if it had one byte. The extra
        // byte carries the edited image's value, so overlapping the preceding piece writes the
        // same byte.
        if (!piece.run || edited[earlier] == edited[kFooterOffset]) {
            AddSplit(result, earlier, piece.size + 1, piece.run);
        } else {
            AddSplit(result, earlier, 2, false);
            AddSplit(result, kFooterOffset + 1, piece.size - 1, true);
        }
    }
    pieces = std::move(result);
}

void PutNumber(std::vector<std::uint8_t>& out, std::size_t value, int bytes) {
    // Big-endian, as IPS offsets and sizes are; bits above the given byte count are dropped.
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    }
}

void PutText(std::vector<std::uint8_t>& out, std::string_view text) {
    out.insert(out.end(), text.begin(), text.end());
}

struct Record {
    std::size_t offset;
    std::size_t size;
    // Set only for run records; dataAt matters only for literal records, where it indexes their
    // first data byte in the patch.
    std::optional<std::uint8_t> runValue;
    std::size_t dataAt;
};

struct ParsedPatch {
    std::vector<Record> records;
    // Set only when exactly 3 bytes follow the footer.
    std::optional<std::size_t> truncateTo;
};

// Holds the patch by reference, so it must not outlive it; take and skip check no bounds, so
// ParsePatch checks remaining() before each.
class PatchReader {
public:
    explicit PatchReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    std::size_t position() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }
    bool startsWith(std::string_view text) const {
        return remaining() >= text.size() &&
               std::equal(text.begin(), text.end(), bytes_.begin() + position_);
    }
    std::size_t take(std::size_t count) {
        std::size_t value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            // Bytes 00 01 02 give 0x102.
            value = (value << 8) | bytes_[position_++];
        }
        return value;
    }
    void skip(std::size_t count) { position_ += count; }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t position_ = 0;
};

std::string Hex(std::size_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    do {
        // The do-while makes zero print as "0x0".
        text.insert(text.begin(), kDigits[value % 16]);
        value /= 16;
    } while (value != 0);
    return "0x" + text;
}

[[noreturn]] void RecordRunsPast(std::size_t recordAt, std::size_t offset) {
    throw EditorError("The IPS patch is damaged: the record at patch byte " +
                      std::to_string(recordAt) + " (image offset " + Hex(offset) +
                      ") runs past the end of the patch");
}

// Every other reader of images stops at 16 MiB, so a patch may not make a larger one.
void RequireWithinLimit(std::size_t recordAt, std::size_t offset, std::size_t size) {
    if (offset + size > kMaxIpsInputSize) {
        throw EditorError("The IPS patch's record at patch byte " + std::to_string(recordAt) +
                          " (image offset " + Hex(offset) + ", " + std::to_string(size) +
                          " bytes) reaches past 16 MiB (16777216 bytes), the largest image");
    }
}

ParsedPatch ParsePatch(const std::vector<std::uint8_t>& patch) {
    PatchReader reader(patch);
    if (!reader.startsWith(kHeader)) {
        throw EditorError("This is not an IPS patch: it does not start with \"PATCH\"");
    }
    reader.skip(kHeader.size());
    ParsedPatch parsed;
    for (;;) {
        if (reader.remaining() < 3) {
            throw EditorError("The IPS patch is damaged: it ends without its \"EOF\" marker");
        }
        // The footer is tested before a record's offset is read, which is why CreateIpsPatch keeps
        // records off the offset whose bytes match it.
        if (reader.startsWith(kFooter)) {
            reader.skip(kFooter.size());
            break;
        }
        const std::size_t recordAt = reader.position();
        const std::size_t offset = reader.take(3);
        if (reader.remaining() < 2) {
            RecordRunsPast(recordAt, offset);
        }
        const std::size_t size = reader.take(2);
        // A size of zero marks a run record: a 2-byte length and one value byte follow instead of
        // data. A zero length is accepted and makes an empty record.
        if (size == 0) {
            if (reader.remaining() < 3) {
                RecordRunsPast(recordAt, offset);
            }
            const std::size_t length = reader.take(2);
            const auto value = static_cast<std::uint8_t>(reader.take(1));
            RequireWithinLimit(recordAt, offset, length);
            parsed.records.push_back({offset, length, value, 0});
        } else {
            if (reader.remaining() < size) {
                RecordRunsPast(recordAt, offset);
            }
            RequireWithinLimit(recordAt, offset, size);
            // Literal data stays in the patch; the record keeps only its position, so the patch
            // must still exist when records are applied.
            parsed.records.push_back({offset, size, std::nullopt, reader.position()});
            reader.skip(size);
        }
    }
    // After the footer the patch must end or hold exactly 3 bytes; any other count is rejected.
    if (reader.remaining() == 3) {
        parsed.truncateTo = reader.take(3);
    } else if (reader.remaining() != 0) {
        throw EditorError("The IPS patch is damaged: " + std::to_string(reader.remaining()) +
                          " bytes follow its \"EOF\" marker, where only a 3-byte truncation "
                          "size may stand");
    }
    return parsed;
}

} // namespace

std::vector<std::uint8_t> CreateIpsPatch(const std::vector<std::uint8_t>& original,
                                         const std::vector<std::uint8_t>& edited) {
    RequireAddressable(original, "original image");
    RequireAddressable(edited, "edited image");
    std::vector<Piece> pieces;
    for (const auto& [start, end] : ChangedRanges(original, edited)) {
        AddRange(pieces, edited, start, end);
    }
    AvoidFooterOffset(pieces, edited);

    std::vector<std::uint8_t> patch;
    PutText(patch, kHeader);
    for (const Piece& piece : pieces) {
        PutNumber(patch, piece.start, 3);
        if (piece.run) {
            PutNumber(patch, 0, 2);
            PutNumber(patch, piece.size, 2);
            patch.push_back(edited[piece.start]);
        } else {
            PutNumber(patch, piece.size, 2);
            const auto first = edited.begin() + static_cast<std::ptrdiff_t>(piece.start);
            patch.insert(patch.end(), first, first + static_cast<std::ptrdiff_t>(piece.size));
        }
    }
    PutText(patch, kFooter);
    // Only a shorter edited image needs a truncation size; a longer one is extended by records
    // past the original's end.
    if (edited.size() < original.size()) {
        PutNumber(patch, edited.size(), 3);
    }
    return patch;
}

std::vector<std::uint8_t> ApplyIpsPatch(const std::vector<std::uint8_t>& image,
                                        const std::vector<std::uint8_t>& patch) {
    RequireAddressable(image, "image");
    RequireAddressable(patch, "patch");
    const ParsedPatch parsed = ParsePatch(patch);
    // Measured before anything is built: a record near the last offset would make an image that
    // no other part of the editor or the tool accepts.
    std::size_t resultSize = image.size();
    for (const Record& record : parsed.records) {
        // Records can only extend the image, and truncation then caps it: a 100-byte image with 10
        // bytes at offset 120 and a truncation size of 110 measures 130, then 110.
        resultSize = std::max(resultSize, record.offset + record.size);
    }
    if (parsed.truncateTo) {
        resultSize = std::min(resultSize, *parsed.truncateTo);
    }
    if (resultSize > kMaxIpsInputSize) {
        throw EditorError("The patch makes a " + std::to_string(resultSize) +
                          "-byte image; the editor handles at most 16 MiB (16777216 bytes)");
    }
    std::vector<std::uint8_t> result = image;
    // Records are written in patch order, so where two overlap the later one wins.
    for (const Record& record : parsed.records) {
        const std::size_t end = record.offset + record.size;
        if (end > result.size()) {
            // The gap is zero-filled: in that example bytes 100 to 119 become 0.
            result.resize(end, 0);
        }
        const auto target = result.begin() + static_cast<std::ptrdiff_t>(record.offset);
        if (record.runValue) {
            std::fill_n(target, record.size, *record.runValue);
        } else {
            const auto data = patch.begin() + static_cast<std::ptrdiff_t>(record.dataAt);
            std::copy_n(data, record.size, target);
        }
    }
    // Truncation only shrinks; a size beyond the result is ignored rather than used to grow it.
    if (parsed.truncateTo && *parsed.truncateTo < result.size()) {
        result.resize(*parsed.truncateTo);
    }
    return result;
}
