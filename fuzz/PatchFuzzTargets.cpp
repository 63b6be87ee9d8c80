#include "PatchFuzzTargets.h"

#include "rom/BpsPatch.h"
#include "rom/Crc32.h"
#include "rom/EditorError.h"
#include "rom/IpsPatch.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The first two bytes give the length of the first part (as far as the input reaches); the rest
// is the second part.
std::pair<Bytes, Bytes> SplitInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return {};
    }
    const std::size_t wanted = data[0] | (std::size_t{data[1]} << 8);
    const std::size_t first = std::min(wanted, size - 2);
    return {Bytes(data + 2, data + 2 + first), Bytes(data + 2 + first, data + size)};
}

void PutLittleEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// A patch whose own checksum and source checksum are right, so that the actions run instead of
// stopping at the first check; the target checksum stays what the input says.
Bytes Sealed(const Bytes& source, Bytes body) {
    Bytes patch(body.begin(), body.end() - std::min<std::ptrdiff_t>(4, body.size()));
    const auto targetCrc = body.size() >= 4
                               ? std::uint32_t{body[body.size() - 4]} | body[body.size() - 3] << 8 |
                                     body[body.size() - 2] << 16 |
                                     static_cast<std::uint32_t>(body[body.size() - 1]) << 24
                               : 0;
    PutLittleEndian(patch, Crc32(source));
    PutLittleEndian(patch, targetCrc);
    PutLittleEndian(patch, Crc32(patch));
    return patch;
}

template <typename Apply>
void ApplyWithin(Apply apply, const Bytes& source, const Bytes& patch, std::size_t limit) {
    try {
        if (apply(source, patch).size() > limit) {
            std::abort();
        }
    } catch (const EditorError&) {
    }
}

// Turns a into b by the edits the input describes: each edit is an offset, a length and a
// byte, written as a run; a final byte sets how much longer or shorter b is.
Bytes Edited(const Bytes& a, const Bytes& edits) {
    Bytes b = a;
    std::size_t at = 0;
    for (; at + 4 <= edits.size(); at += 4) {
        if (b.empty()) {
            break;
        }
        const std::size_t offset = (edits[at] | std::size_t{edits[at + 1]} << 8) % b.size();
        const std::size_t length = std::min<std::size_t>(edits[at + 2], b.size() - offset);
        std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(offset), length, edits[at + 3]);
    }
    if (at < edits.size()) {
        const int change = static_cast<std::int8_t>(edits[at]);
        const auto newSize = static_cast<std::ptrdiff_t>(b.size()) + change * 16;
        b.resize(static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, newSize)), edits[at]);
    }
    return b;
}

void RequireRoundTrip(const Bytes& a, const Bytes& b) {
    if (ApplyIpsPatch(a, CreateIpsPatch(a, b)) != b ||
        ApplyBpsPatch(a, CreateBpsPatch(a, b)) != b) {
        std::abort();
    }
}

} // namespace

int FuzzIpsApply(const std::uint8_t* data, std::size_t size) {
    const auto [source, patch] = SplitInput(data, size);
    ApplyWithin(ApplyIpsPatch, source, patch, kMaxIpsInputSize);
    return 0;
}

int FuzzBpsApply(const std::uint8_t* data, std::size_t size) {
    const auto [source, patch] = SplitInput(data, size);
    ApplyWithin(ApplyBpsPatch, source, patch, kMaxBpsImageSize);
    ApplyWithin(ApplyBpsPatch, source, Sealed(source, patch), kMaxBpsImageSize);
    return 0;
}

int FuzzPatchRoundTrip(const std::uint8_t* data, std::size_t size) {
    const auto [a, rest] = SplitInput(data, size);
    // Unrelated images and images that differ by a few edits each meet other paths of the
    // encoders (the latter: runs, reads in place, moved blocks).
    RequireRoundTrip(a, rest);
    RequireRoundTrip(a, Edited(a, rest));
    return 0;
}
