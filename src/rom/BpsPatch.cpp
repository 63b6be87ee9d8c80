/*
 * Creates and applies BPS patches: a "BPS1" header, variable-length numbers for the source, target
 * and metadata sizes, a stream of actions, and a footer of three little-endian CRC32s for source,
 * target and patch. The Encoder walks the target greedily, choosing at each position among an
 * in-place source read, a source copy or a target copy found through hash-chained candidates, and
 * gathers unmatched bytes into literal runs. ApplyBpsPatch checks the patch checksum, then the
 * source's size and checksum, runs the actions with every length and pointer bounded, and finally
 * checks the target checksum. Both directions refuse images above kMaxBpsImageSize.
 */
#include "rom/BpsPatch.h"

#include "rom/Crc32.h"
#include "rom/EditorError.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::string_view kHeader = "BPS1";
// The footer is the three CRC32s, four bytes each.
constexpr std::size_t kFooterSize = 12;
// The header, three one-byte numbers and the footer.
constexpr std::size_t kMinPatchSize = 4 + 3 + kFooterSize;
// Nine bytes would reach values past 2^63; no valid patch needs more than four.
constexpr int kMaxNumberBytes = 8;

// The low two bits of an action number hold the command and the rest hold the length minus one.
enum Command : std::uint64_t { SourceRead = 0, TargetRead = 1, SourceCopy = 2, TargetCopy = 3 };

std::string Hex8(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
    return text;
}

[[noreturn]] void Malformed(const std::string& what) {
    throw EditorError("The patch is malformed: " + what);
}

// ---- Writing ----

void WriteNumber(Bytes& out, std::uint64_t data) {
    // Seven bits per byte, lowest first, with the high bit marking the last byte; subtracting one
    // after each earlier byte gives every value one encoding. For 128: digit 0 with 1 left goes
    // out as 0x00, then 1 minus 1 is 0, so 0x80 ends it; 127 is the single byte 0xFF.
    for (;;) {
        const auto digit = static_cast<std::uint8_t>(data & 0x7F);
        data >>= 7;
        if (data == 0) {
            out.push_back(0x80 | digit);
            return;
        }
        out.push_back(digit);
        --data;
    }
}

// Runs the same loop as WriteNumber without writing, so 127 counts 1 byte and 128 counts 2.
std::size_t NumberSize(std::uint64_t data) {
    std::size_t size = 1;
    while ((data >>= 7) != 0) {
        --data;
        ++size;
    }
    return size;
}

std::uint64_t ActionNumber(Command command, std::size_t length) {
    // Length must be at least 1, which each caller ensures; a TargetRead of 4 bytes gives (3 << 2)
    // | 1 = 13.
    return (static_cast<std::uint64_t>(length - 1) << 2) | command;
}

std::uint64_t SignedNumber(std::int64_t delta) {
    // The sign goes in the low bit: +3 becomes 6 and -3 becomes 7.
    const auto magnitude = static_cast<std::uint64_t>(delta < 0 ? -delta : delta);
    return (magnitude << 1) | (delta < 0 ? 1 : 0);
}

void WriteLittleEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Matches shorter than this rarely pay for an action and its pointer move.
constexpr std::size_t kMinMatch = 4;
// 65536 chain heads.
constexpr int kHashBits = 16;
// Bounds the time spent per position on inputs with many repeats.
constexpr int kMaxCandidates = 32;
// Marks an empty head and the end of a chain; positions are stored in 32 bits.
constexpr std::uint32_t kNoPosition = std::numeric_limits<std::uint32_t>::max();

std::uint32_t HashAt(const Bytes& bytes, std::size_t at) {
    // Reads four bytes at the position as one little-endian word, so the caller must leave four
    // bytes after it; the multiply spreads the bits and the top kHashBits are kept.
    const std::uint32_t word = bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
                               (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
    return (word * 2654435761u) >> (32 - kHashBits);
}

// Positions of one input chained by the hash of the kMinMatch bytes there, newest first.
class MatchIndex {
public:
    // One previous link for each byte of the input.
    explicit MatchIndex(const Bytes& bytes)
        : bytes_(bytes), head_(std::size_t{1} << kHashBits, kNoPosition),
          previous_(bytes.size(), kNoPosition) {}

    void Add(std::size_t at) {
        // The last three positions have no full key and are never indexed.
        if (at + kMinMatch > bytes_.size()) {
            return;
        }
        auto& head = head_[HashAt(bytes_, at)];
        previous_[at] = head;
        head = static_cast<std::uint32_t>(at);
    }

    // Calls visit with each recorded position that may start the bytes of key at keyAt.
    template <typename Visit>
    void ForEachCandidate(const Bytes& key, std::size_t keyAt, Visit visit) const {
        if (keyAt + kMinMatch > key.size()) {
            return;
        }
        int seen = 0;
        // Candidates share only a hash, not the bytes, so the caller measures the real match,
        // which may be 0; at most the 32 newest are visited.
        for (auto at = head_[HashAt(key, keyAt)]; at != kNoPosition && seen < kMaxCandidates;
             at = previous_[at], ++seen) {
            visit(static_cast<std::size_t>(at));
        }
    }

private:
    const Bytes& bytes_;
    std::vector<std::uint32_t> head_;
    std::vector<std::uint32_t> previous_;
};

// For a TargetCopy, from may overlap the bytes being written: they are known from target itself.
std::size_t CommonLength(const Bytes& from, std::size_t fromAt, const Bytes& target,
                         std::size_t targetAt) {
    // In "ababab", comparing from 0 with position 2 gives 4, since it stops at the target's end.
    std::size_t length = 0;
    while (fromAt + length < from.size() && targetAt + length < target.size() &&
           from[fromAt + length] == target[targetAt + length]) {
        ++length;
    }
    return length;
}

// The default is no action: zero saving, which Encode treats as a literal byte.
struct Choice {
    Command command = TargetRead;
    std::size_t length = 0;
    std::size_t from = 0;
    std::int64_t saving = 0;
};

class Encoder {
public:
    // The whole source is indexed up front; the target is indexed in Encode only up to the current
    // position.
    Encoder(const Bytes& source, const Bytes& target)
        : source_(source), target_(target), sourceIndex_(source), targetIndex_(target) {
        for (std::size_t at = 0; at < source.size(); ++at) {
            sourceIndex_.Add(at);
        }
    }

    Bytes Encode() {
        patch_.assign(kHeader.begin(), kHeader.end());
        WriteNumber(patch_, source_.size());
        WriteNumber(patch_, target_.size());
        WriteNumber(patch_, 0);
        std::size_t at = 0;
        std::size_t indexed = 0;
        std::size_t literalStart = 0;
        while (at < target_.size()) {
            // Only positions before at are indexed, so a TargetCopy always starts at a byte
            // already written, as the decoder requires; its bytes may still overlap the ones being
            // written.
            for (; indexed < at; ++indexed) {
                targetIndex_.Add(indexed);
            }
            const Choice choice = Choose(at);
            // A literal byte costs one byte; an action is taken only when it saves enough to
            // also pay for the header of the literal run it may interrupt.
            if (choice.saving < 2) {
                ++at;
                continue;
            }
            // The pending literal run goes out before the action, keeping the bytes in order.
            FlushLiteral(literalStart, at);
            Emit(choice);
            at += choice.length;
            literalStart = at;
        }
        FlushLiteral(literalStart, at);
        WriteLittleEndian(patch_, Crc32(source_));
        WriteLittleEndian(patch_, Crc32(target_));
        // The patch checksum covers all bytes before it, the other two checksums included, as
        // ApplyBpsPatch computes it.
        WriteLittleEndian(patch_, Crc32(patch_));
        return std::move(patch_);
    }

private:
    // Saving is length minus the action's encoded size and pointer move; only a strictly larger
    // saving replaces the best, so earlier candidates win ties.
    Choice Choose(std::size_t at) const {
        Choice best;
        auto consider = [&](Command command, std::size_t length, std::size_t from,
                            std::size_t pointerCost) {
            if (length == 0) {
                return;
            }
            const auto cost = NumberSize(ActionNumber(command, length)) + pointerCost;
            const auto saving = static_cast<std::int64_t>(length) - static_cast<std::int64_t>(cost);
            if (saving > best.saving) {
                best = {command, length, from, saving};
            }
        };
        // First, so that a copy of the same length never displaces the cheaper in-place read.
        consider(SourceRead, CommonLength(source_, at, target_, at), at, 0);
        sourceIndex_.ForEachCandidate(target_, at, [&](std::size_t from) {
            consider(SourceCopy, CommonLength(source_, from, target_, at), from,
                     NumberSize(SignedNumber(Delta(from, sourcePointer_))));
        });
        targetIndex_.ForEachCandidate(target_, at, [&](std::size_t from) {
            consider(TargetCopy, CommonLength(target_, from, target_, at), from,
                     NumberSize(SignedNumber(Delta(from, targetPointer_))));
        });
        return best;
    }

    static std::int64_t Delta(std::size_t to, std::size_t from) {
        return static_cast<std::int64_t>(to) - static_cast<std::int64_t>(from);
    }

    // One TargetRead number followed by the raw bytes, for the whole run.
    void FlushLiteral(std::size_t start, std::size_t end) {
        if (start == end) {
            return;
        }
        WriteNumber(patch_, ActionNumber(TargetRead, end - start));
        patch_.insert(patch_.end(), target_.begin() + static_cast<std::ptrdiff_t>(start),
                      target_.begin() + static_cast<std::ptrdiff_t>(end));
    }

    // Reads carry no pointer; each copy writes its pointer move and then leaves the pointer just
    // past the copied bytes, as the decoder does.
    void Emit(const Choice& choice) {
        WriteNumber(patch_, ActionNumber(choice.command, choice.length));
        if (choice.command == SourceCopy) {
            WriteNumber(patch_, SignedNumber(Delta(choice.from, sourcePointer_)));
            sourcePointer_ = choice.from + choice.length;
        } else if (choice.command == TargetCopy) {
            WriteNumber(patch_, SignedNumber(Delta(choice.from, targetPointer_)));
            targetPointer_ = choice.from + choice.length;
        }
    }

    const Bytes& source_;
    const Bytes& target_;
    MatchIndex sourceIndex_;
    MatchIndex targetIndex_;
    std::size_t sourcePointer_ = 0;
    std::size_t targetPointer_ = 0;
    Bytes patch_;
};

void RequireSupportedSize(const Bytes& bytes, const char* what) {
    if (bytes.size() > kMaxBpsImageSize) {
        throw EditorError(std::string("The ") + what + " is " + std::to_string(bytes.size()) +
                          " bytes long; BPS patches are made for at most 16 MiB (16777216 bytes)");
    }
}

// ---- Reading ----

std::uint32_t ReadLittleEndian(const Bytes& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int index = 3; index >= 0; --index) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(index)];
    }
    return value;
}

// Reads the part of the patch before the footer; nothing it reads can come from the checksums.
class PatchReader {
public:
    // end is where the footer starts, so no read can reach the checksums.
    PatchReader(const Bytes& patch, std::size_t at, std::size_t end)
        : patch_(patch), at_(at), end_(end) {}

    bool AtEnd() const { return at_ == end_; }
    std::size_t Remaining() const { return end_ - at_; }
    std::size_t Position() const { return at_; }
    void Skip(std::size_t count) { at_ += count; }

    // Undoes WriteNumber: each byte adds its seven bits times the shift, and every byte without
    // the end mark also adds the next shift.
    std::uint64_t Number() {
        std::uint64_t data = 0;
        std::uint64_t shift = 1;
        for (int count = 0; count < kMaxNumberBytes; ++count) {
            if (AtEnd()) {
                Malformed("a number runs into the checksums at its end");
            }
            const std::uint8_t byte = patch_[at_++];
            data += (byte & 0x7F) * shift;
            if ((byte & 0x80) != 0) {
                return data;
            }
            shift <<= 7;
            data += shift;
        }
        // Eight bytes without an end mark; the offset given is where the number began.
        Malformed("a number at patch offset " + std::to_string(at_ - kMaxNumberBytes) +
                  " is too large");
    }

private:
    const Bytes& patch_;
    std::size_t at_;
    std::size_t end_;
};

const char* CommandName(std::uint64_t command) {
    static constexpr const char* kNames[] = {"SourceRead", "TargetRead", "SourceCopy",
                                             "TargetCopy"};
    // The command is always data & 3, so the index stays within the four names.
    return kNames[command];
}

// The copy pointer moved by the signed number that follows; it must land on a byte before limit
// (the source size, or the count of target bytes written so far). Pointers never exceed limit.
std::size_t MovedPointer(PatchReader& reader, std::size_t pointer, std::size_t limit,
                         const std::string& action, const char* what) {
    // With pointer 10 and limit 20, data 7 means minus 3 and lands on 7; data 22 means plus 11,
    // more than the 10 left, and is refused.
    const auto data = reader.Number();
    const auto magnitude = data >> 1;
    const bool negative = (data & 1) != 0;
    // Checked before moving, so that a huge magnitude cannot wrap around into range.
    if (negative ? magnitude > pointer : magnitude > limit - pointer) {
        Malformed(action + " copies from outside the " + what);
    }
    const auto moved =
        static_cast<std::size_t>(negative ? pointer - magnitude : pointer + magnitude);
    // Landing exactly on limit is refused too: the copy's first byte must exist.
    if (moved >= limit) {
        Malformed(action + " copies from outside the " + what);
    }
    return moved;
}

} // namespace

std::vector<std::uint8_t> CreateBpsPatch(const std::vector<std::uint8_t>& source,
                                         const std::vector<std::uint8_t>& target) {
    RequireSupportedSize(source, "original image");
    RequireSupportedSize(target, "edited image");
    return Encoder(source, target).Encode();
}

std::vector<std::uint8_t> ApplyBpsPatch(const std::vector<std::uint8_t>& source,
                                        const std::vector<std::uint8_t>& patch) {
    // The header is checked before the size, so a short file that is not BPS gets this message.
    if (patch.size() < kHeader.size() ||
        !std::equal(kHeader.begin(), kHeader.end(), patch.begin())) {
        throw EditorError("This is not a BPS patch: it does not start with \"BPS1\"");
    }
    if (patch.size() < kMinPatchSize) {
        throw EditorError("The patch is cut short: it is " + std::to_string(patch.size()) +
                          " bytes long, a BPS patch has at least " + std::to_string(kMinPatchSize));
    }
    const std::size_t footer = patch.size() - kFooterSize;
    const auto storedPatchCrc = ReadLittleEndian(patch, footer + 8);
    // The checksum covers all but the last four bytes, the source and target checksums included.
    const auto patchCrc = Crc32(patch.data(), footer + 8);
    if (patchCrc != storedPatchCrc) {
        throw EditorError("The patch is damaged: its checksum is " + Hex8(patchCrc) +
                          ", expected " + Hex8(storedPatchCrc));
    }

    PatchReader reader(patch, kHeader.size(), footer);
    const auto sourceSize = reader.Number();
    const auto targetSize = reader.Number();
    const auto metadataSize = reader.Number();
    if (metadataSize > reader.Remaining()) {
        Malformed("its metadata runs into the checksums at its end");
    }
    // The metadata is skipped without being read.
    reader.Skip(static_cast<std::size_t>(metadataSize));

    const auto expectedSourceCrc = ReadLittleEndian(patch, footer);
    const auto expectedTargetCrc = ReadLittleEndian(patch, footer + 4);
    const auto sourceCrc = Crc32(source);
    if (sourceSize != source.size() || sourceCrc != expectedSourceCrc) {
        throw EditorError("This patch is for another image: expected CRC32 " +
                          Hex8(expectedSourceCrc) + " (size " + std::to_string(sourceSize) +
                          "), found " + Hex8(sourceCrc) + " (size " +
                          std::to_string(source.size()) + ")");
    }
    // Checked before reserving, so a bogus size cannot ask for a huge allocation.
    if (targetSize > kMaxBpsImageSize) {
        throw EditorError("The patch makes a " + std::to_string(targetSize) +
                          "-byte image; the editor handles at most 16 MiB (16777216 bytes)");
    }

    const auto size = static_cast<std::size_t>(targetSize);
    Bytes output;
    output.reserve(size);
    std::size_t sourcePointer = 0;
    std::size_t targetPointer = 0;
    while (!reader.AtEnd()) {
        const auto actionAt = reader.Position();
        const auto data = reader.Number();
        const auto command = data & 3;
        // A length is always at least 1.
        const auto length = (data >> 2) + 1;
        const std::string action = std::string("the ") + CommandName(command) +
                                   " at patch offset " + std::to_string(actionAt);
        // Comparing the 64-bit length with the room left, before any cast or sum, keeps a huge
        // length from wrapping.
        if (length > size - output.size()) {
            Malformed(action + " writes past the target size " + std::to_string(size));
        }
        const auto count = static_cast<std::size_t>(length);
        switch (command) {
        case SourceRead:
            // A SourceRead copies the source bytes at the output's current offset.
            if (output.size() + count > source.size()) {
                Malformed(action + " reads past the end of the source");
            }
            output.insert(output.end(), source.begin() + static_cast<std::ptrdiff_t>(output.size()),
                          source.begin() + static_cast<std::ptrdiff_t>(output.size() + count));
            break;
        case TargetRead: {
            if (count > reader.Remaining()) {
                Malformed(action + " has literal bytes that run into the checksums at its end");
            }
            const auto from = patch.begin() + static_cast<std::ptrdiff_t>(reader.Position());
            output.insert(output.end(), from, from + static_cast<std::ptrdiff_t>(count));
            reader.Skip(count);
            break;
        }
        case SourceCopy: {
            // The pointer moves first; the copy must then fit in the source from there.
            const auto from = MovedPointer(reader, sourcePointer, source.size(), action, "source");
            if (count > source.size() - from) {
                Malformed(action + " reads past the end of the source");
            }
            sourcePointer = from + count;
            output.insert(output.end(), source.begin() + static_cast<std::ptrdiff_t>(from),
                          source.begin() + static_cast<std::ptrdiff_t>(from + count));
            break;
        }
        case TargetCopy: {
            // Only the first byte must already exist: each later one is written before it is read.
            const auto from =
                MovedPointer(reader, targetPointer, output.size(), action, "target written so far");
            targetPointer = from + count;
            for (std::size_t index = 0; index < count; ++index) {
                // Bytes are pushed one at a time and read by index, so a copy that overlaps its
                // own output reads bytes it has just written.
                output.push_back(output[from + index]);
            }
            break;
        }
        }
    }
    // Actions that end before the declared target size are refused here.
    if (output.size() != size) {
        Malformed("its actions make " + std::to_string(output.size()) + " bytes, expected " +
                  std::to_string(size));
    }
    const auto targetCrc = Crc32(output);
    // A final checksum mismatch means the patch or source differs from what was used to make it.
    if (targetCrc != expectedTargetCrc) {
        throw EditorError("The patch is damaged: the patched image's checksum is " +
                          Hex8(targetCrc) + ", expected " + Hex8(expectedTargetCrc));
    }
    return output;
}
