/*
 * Checks the IPS patch creator and applier against each other and against hand-built patches.
 * Round-trip cases take a pseudo-random original, apply an edit, create a patch, apply it back and
 * require the edited bytes. RecordOffsets then walks the patch as a reader would, to prove that no
 * record starts at the offset whose three bytes read as the "EOF" marker. The other tests pin
 * exact patch bytes, the truncation footer, image growth, the refusal texts for malformed patches
 * and the 16 MiB limit on inputs and results.
 */
#include "rom/IpsPatch.h"

#include "ErrorOf.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Deterministic filler: each byte is the top 8 bits of the next state of a linear congruential
// recurrence, so a given size and seed always yield the same bytes and a failure reproduces.
Bytes Noise(std::size_t size, std::uint32_t seed) {
    Bytes bytes(size);
    for (auto& byte : bytes) {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(seed >> 24);
    }
    return bytes;
}

// The offsets at which the patch's records start, read as a patcher reads them.
std::vector<std::size_t> RecordOffsets(const Bytes& patch) {
    std::vector<std::size_t> offsets;
    // Starts after the five-byte "PATCH" header and assumes a well-formed patch, since no index is
    // checked against the patch size.
    std::size_t at = 5;
    while (!(patch[at] == 'E' && patch[at + 1] == 'O' && patch[at + 2] == 'F')) {
        // A record is a 3-byte big-endian image offset and a 2-byte big-endian size; a size of 0
        // marks a run record whose body is a 2-byte length and one fill byte, hence the 3 bytes
        // skipped for it.
        const std::size_t offset = (patch[at] << 16) | (patch[at + 1] << 8) | patch[at + 2];
        const std::size_t size = (patch[at + 3] << 8) | patch[at + 4];
        offsets.push_back(offset);
        at += 5 + (size == 0 ? 3 : size);
    }
    return offsets;
}

struct EditCase {
    const char* name;
    std::size_t originalSize;
    std::function<Bytes(Bytes)> edit;
};

class IpsRoundTrip : public ::testing::TestWithParam<EditCase> {};

TEST_P(IpsRoundTrip, ApplyingTheCreatedPatchGivesTheEditedImage) {
    const Bytes original = Noise(GetParam().originalSize, 7);
    const Bytes edited = GetParam().edit(original);
    const Bytes patch = CreateIpsPatch(original, edited);
    EXPECT_EQ(ApplyIpsPatch(original, patch), edited);
    for (const std::size_t offset : RecordOffsets(patch)) {
        // Offset 0x454F46 is written as the bytes 'E','O','F', which a reader takes for the end
        // marker, so the created patch must not start a record there.
        EXPECT_NE(offset, 0x454F46u);
    }
}

constexpr std::size_t kSmall = 40976;
// Images of this size reach past the offset that reads as "EOF" with 0x30000 bytes to spare,
// enough for the 70000-byte run below.
constexpr std::size_t kPastEofOffset = 0x454F46 + 0x30000;

INSTANTIATE_TEST_SUITE_P(
    Edits, IpsRoundTrip,
    ::testing::Values(EditCase{"FirstByte", kSmall,
                               [](Bytes b) {
                                   b.front() ^= 0xFF;
                                   return b;
                               }},
                      EditCase{"LastByte", kSmall,
                               [](Bytes b) {
                                   b.back() ^= 0xFF;
                                   return b;
                               }},
                      EditCase{"RunLongerThanOneRecord", 300000,
                               [](Bytes b) {
                                   // 200000 changed bytes are more than one record's 2-byte size
                                   // field can hold (at most 65535), so the change has to span
                                   // several records.
                                   std::fill(b.begin() + 1000, b.begin() + 1000 + 200000, 0xAB);
                                   return b;
                               }},
                      EditCase{"LiteralLongerThanOneRecord", 300000,
                               [](Bytes b) {
                                   const Bytes other = Noise(150000, 99);
                                   // Overwrites 150000 bytes from offset 17 with other noise,
                                   // again longer than one record's size field allows.
                                   std::copy(other.begin(), other.end(), b.begin() + 17);
                                   return b;
                               }},
                      EditCase{"ChangeAtTheOffsetThatReadsEof", kPastEofOffset,
                               [](Bytes b) {
                                   // Both changed bytes sit at the forbidden record offset and
                                   // just after it.
                                   b[0x454F46] ^= 0xFF;
                                   b[0x454F47] ^= 0xFF;
                                   return b;
                               }},
                      EditCase{"RunStartingAtTheOffsetThatReadsEof", kPastEofOffset,
                               [](Bytes b) {
                                   // The changed byte just before the forbidden offset joins the
                                   // run that begins there into one changed stretch.
                                   b[0x454F45] = 0x11;
                                   std::fill(b.begin() + 0x454F46, b.begin() + 0x454F46 + 70000,
                                             0x22);
                                   return b;
                               }},
                      EditCase{"RecordSplitLandingOnTheOffsetThatReadsEof", kPastEofOffset,
                               [](Bytes b) {
                                   // One changed stretch whose second record would start at
                                   // 0x454F46.
                                   for (std::size_t i = 0x454F46 - 0xFFFF; i < 0x454F46 + 0x1000;
                                        ++i) {
                                       // Inverting each byte makes every one differ from the
                                       // original; the stretch starts 0xFFFF bytes before the
                                       // forbidden offset, so a full first record would end
                                       // exactly there.
                                       b[i] = static_cast<std::uint8_t>(~b[i]);
                                   }
                                   return b;
                               }},
                      EditCase{"LongerEditedImage", kSmall,
                               [](Bytes b) {
                                   // Appends 100000 zero bytes, so the patch must grow the image
                                   // past the original's end.
                                   b.resize(b.size() + 100000, 0);
                                   return b;
                               }},
                      EditCase{"ShorterEditedImage", kSmall,
                               [](Bytes b) {
                                   // Shrinking needs the truncation footer, and flipping byte 10
                                   // adds a record as well.
                                   b.resize(30000);
                                   b[10] ^= 1;
                                   return b;
                               }},
                      EditCase{"EmptyEditedImage", 100, [](Bytes) { return Bytes(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IpsPatch, IdenticalImagesGiveTheEmptyPatch) {
    const Bytes image = Noise(kSmall, 3);
    // No records and no footer: the header and the end marker alone.
    EXPECT_EQ(CreateIpsPatch(image, image), Text("PATCHEOF"));
}

TEST(IpsPatch, ShorterEditedImageEndsWithItsSizeAfterEof) {
    const Bytes original = Noise(0x20000, 3);
    const Bytes edited(original.begin(), original.begin() + 0x12345);
    // A shorter result stores its new size as three big-endian bytes after "EOF": 0x12345 becomes
    // 0x01 0x23 0x45.
    EXPECT_EQ(CreateIpsPatch(original, edited),
              (Bytes{'P', 'A', 'T', 'C', 'H', 'E', 'O', 'F', 0x01, 0x23, 0x45}));
}

TEST(IpsPatch, LongRunsBecomeRunRecords) {
    const Bytes original(100000, 0);
    const Bytes edited(100000, 0x7E);
    // Two run records (65535 + 34465 bytes) of 8 bytes each.
    const Bytes patch = CreateIpsPatch(original, edited);
    // A run record is 3 offset bytes, 2 zero size bytes, 2 length bytes and 1 fill byte; with the
    // 5-byte header and the 3-byte marker the patch is 24 bytes.
    EXPECT_EQ(patch.size(), 5u + 8u + 8u + 3u);
    EXPECT_EQ(ApplyIpsPatch(original, patch), edited);
}

TEST(IpsPatch, RecordsPastTheEndGrowTheImage) {
    const Bytes patch = {'P', 'A', 'T', 'C', 'H', 0, 0, 10, 0, 2, 0xAA, 0xBB, 'E', 'O', 'F'};
    // The record writes 2 bytes at offset 10 of a 4-byte image, so bytes 4 to 9 become zero and
    // the result is 12 bytes long.
    EXPECT_EQ(ApplyIpsPatch(Bytes(4, 1), patch), (Bytes{1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0xAA, 0xBB}));
}

TEST(IpsPatch, MalformedPatchesAreRefused) {
    const Bytes image(64, 0);
    // Each patch is paired with part of its expected error text. The record of size 3 takes the
    // bytes 1, 2 and 'E' as its data, which leaves only "OF", so that patch has no end marker. The
    // short cases cut a record inside its size field, inside its data, or before its run fill
    // byte.
    const std::vector<std::pair<Bytes, std::string>> cases = {
        {Text(""), "does not start with \"PATCH\""},
        {Text("PATC"), "does not start with \"PATCH\""},
        {Text("NOTAPATCHEOF"), "does not start with \"PATCH\""},
        {Text("PATCH"), "ends without its \"EOF\" marker"},
        {Text("PATCH\x00\x00\x01\x00\x03\x01\x02EOF"), "ends without its \"EOF\" marker"},
        {Bytes{'P', 'A', 'T', 'C', 'H', 0, 0, 1, 0}, "runs past the end of the patch"},
        {Bytes{'P', 'A', 'T', 'C', 'H', 0, 0, 1, 0, 4, 1, 2}, "runs past the end of the patch"},
        {Bytes{'P', 'A', 'T', 'C', 'H', 0, 0, 1, 0, 0, 0, 9}, "runs past the end of the patch"},
        // The largest offset with a record that would grow the image past 16 MiB.
        {Bytes{'P', 'A', 'T', 'C', 'H', 0xFF, 0xFF, 0xF0, 0,  17, 1,  2,  3,   4,   5,
               6,   7,   8,   9,   10,  11,   12,   13,   14, 15, 16, 17, 'E', 'O', 'F'},
         "record at patch byte 5 (image offset 0xFFFFF0, 17 bytes) reaches past 16 MiB"},
        {Bytes{'P', 'A', 'T', 'C', 'H', 0xFF, 0xFF, 0xF0, 0, 0, 0xFF, 0xFF, 7, 'E', 'O', 'F'},
         "reaches past 16 MiB"},
        {Text("PATCHEOFX"), "1 bytes follow its \"EOF\" marker"},
        {Text("PATCHEOFXYZW"), "4 bytes follow its \"EOF\" marker"},
    };
    // 0xFFFFF0 + 17 is 0x1000001, one byte past 16 MiB. One or four bytes after "EOF" cannot be a
    // three-byte size, and the message gives their count.
    for (const auto& [patch, expected] : cases) {
        // ErrorOf yields the failure text; the expected part is searched for in it, and the patch
        // is printed when it is missing.
        EXPECT_NE(ErrorOf([&] { ApplyIpsPatch(image, patch); }).find(expected), std::string::npos)
            << std::string(patch.begin(), patch.end());
    }
}

TEST(IpsPatch, InputsOver16MiBAreRefused) {
    // One byte over the limit, used both as the creator's edited image and as the applier's image.
    const Bytes large(kMaxIpsInputSize + 1, 0);
    const Bytes small(16, 0);
    EXPECT_NE(ErrorOf([&] { CreateIpsPatch(small, large); }).find("at most 16 MiB"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] { ApplyIpsPatch(large, Text("PATCHEOF")); }).find("at most 16 MiB"),
              std::string::npos);
    // A record that ends exactly at 16 MiB is still allowed.
    const Bytes lastByte = {'P', 'A', 'T', 'C', 'H', 0xFF, 0xFF, 0xFF, 0, 1, 9, 'E', 'O', 'F'};
    // 0xFFFFFF + 1 is 0x1000000, so the 16-byte image grows to exactly kMaxIpsInputSize.
    EXPECT_EQ(ApplyIpsPatch(small, lastByte).size(), kMaxIpsInputSize);
}

TEST(IpsPatch, ResultsOver16MiBAreRefusedAndTheLimitItselfIsKept) {
    // A record at 0xFFFFF0 of `size` bytes, or a run of `size` bytes, then the footer.
    auto recordAtLastPage = [](std::size_t size, bool run, const Bytes& footer = {}) {
        Bytes patch = Text("PATCH");
        patch.insert(patch.end(), {0xFF, 0xFF, 0xF0});
        // The size goes out big-endian: for a run it is the length after a zero size field, and
        // for a literal record it is the size field followed by that many 0xAB bytes.
        const auto high = static_cast<std::uint8_t>(size >> 8);
        const auto low = static_cast<std::uint8_t>(size);
        if (run) {
            patch.insert(patch.end(), {0, 0, high, low, 0xAB});
        } else {
            patch.insert(patch.end(), {high, low});
            patch.insert(patch.end(), size, 0xAB);
        }
        const Bytes end = Text("EOF");
        patch.insert(patch.end(), end.begin(), end.end());
        patch.insert(patch.end(), footer.begin(), footer.end());
        return patch;
    };
    const Bytes image(16, 0);
    for (const bool run : {false, true}) {
        EXPECT_NE(ErrorOf([&] {
                      // 0xFFFFF0 + 0x20 ends at 0x1000010, 16 bytes past the limit.
                      ApplyIpsPatch(image, recordAtLastPage(0x20, run));
                  }).find("reaches past 16 MiB"),
                  std::string::npos);
        // 0xFFFFF0 + 0x10 ends at 0x1000000, so the result is exactly the limit.
        EXPECT_EQ(ApplyIpsPatch(image, recordAtLastPage(0x10, run)).size(), kMaxIpsInputSize);
    }
    // No record may reach past the limit, even when a truncation after "EOF" would cut it back.
    EXPECT_NE(ErrorOf([&] {
                  // The run would end at 0x100FFEF, while the footer 0x000020 would then cut the
                  // image to 32 bytes.
                  ApplyIpsPatch(image, recordAtLastPage(0xFFFF, true, {0x00, 0x00, 0x20}));
              }).find("reaches past 16 MiB"),
              std::string::npos);
}

} // namespace
