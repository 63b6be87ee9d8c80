/*
 * Tests CreateBpsPatch and ApplyBpsPatch. Patches made from a demo image for hand-picked or random
 * edits must rebuild the target and stay under size bounds, and one must match hand-built bytes
 * exactly. Damaged, cut, foreign or malformed patches must fail with fixed messages, read through
 * ErrorOf. Sealed wraps a hand-written body in the BPS1 magic and a footer of source, target and
 * patch CRC32s, so the tests reach the decoder's bounds checks behind its integrity checks.
 */
#include "rom/BpsPatch.h"

#include "DemoImage.h"
#include "ErrorOf.h"
#include "rom/Crc32.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Eight upper-case hex digits, the form in which the error messages show CRC32 values.
std::string Hex8(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
    return text;
}

// Writes the lowest byte first, the order in which the BPS footer stores its CRCs.
void AppendLittleEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// "BPS1", then body (sizes, metadata and actions, written out by hand), then the footer; the
// patch checksum is always right, so these patches get past the integrity checks.
Bytes Sealed(const Bytes& source, const Bytes& body, std::uint32_t targetCrc) {
    Bytes patch = {'B', 'P', 'S', '1'};
    patch.insert(patch.end(), body.begin(), body.end());
    AppendLittleEndian(patch, Crc32(source));
    AppendLittleEndian(patch, targetCrc);
    // The patch CRC covers every byte before it, so it is computed after the other two are
    // appended.
    AppendLittleEndian(patch, Crc32(patch));
    return patch;
}

Bytes BytesOf(const std::string& text) {
    return {text.begin(), text.end()};
}

Bytes WithByteChanged(Bytes bytes, std::size_t at) {
    // 0x5A is not zero, so the byte always changes.
    bytes[at] ^= 0x5A;
    return bytes;
}

// Seeded, so every run yields the same bytes.
Bytes NoiseBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

// The demo image, 40976 bytes long according to the foreign-image message below.
const Bytes kDemo = demo::MakeDemoImage();

struct RoundTripCase {
    const char* name;
    Bytes source;
    Bytes target;
    // Bounds the encoder's choices: a patch far above these means an action is not being used.
    std::size_t maxPatchSize;
};

// Each bound adds the literal bytes a case cannot avoid, such as the 3000 noise bytes or the whole
// demo image from an empty source, to a small allowance for the header, the actions and the
// 12-byte footer. Both empty gives 19, the smallest patch the decoder accepts.
std::vector<RoundTripCase> RoundTripCases() {
    std::vector<RoundTripCase> cases;
    cases.push_back({"identical", kDemo, kDemo, 30});
    cases.push_back({"first byte", kDemo, WithByteChanged(kDemo, 0), 32});
    cases.push_back({"last byte", kDemo, WithByteChanged(kDemo, kDemo.size() - 1), 32});

    Bytes grownByNoise = kDemo;
    const auto noise = NoiseBytes(3000, 1);
    grownByNoise.insert(grownByNoise.end(), noise.begin(), noise.end());
    cases.push_back({"grown by new bytes", kDemo, grownByNoise, 3000 + 40});

    Bytes grownByCopy = kDemo;
    grownByCopy.insert(grownByCopy.end(), kDemo.begin() + 100, kDemo.begin() + 2100);
    cases.push_back({"grown by a copy of a block", kDemo, grownByCopy, 45});

    cases.push_back({"shrunk", kDemo, Bytes(kDemo.begin(), kDemo.begin() + 30000), 30});

    Bytes run = kDemo;
    std::fill(run.begin() + 1000, run.begin() + 1500, 0xEE);
    cases.push_back({"run of one value", kDemo, run, 40});

    // Cut 2000 bytes out at 5000 and put them back at 20000: everything between shifts.
    Bytes moved = kDemo;
    const Bytes block(kDemo.begin() + 5000, kDemo.begin() + 7000);
    moved.erase(moved.begin() + 5000, moved.begin() + 7000);
    moved.insert(moved.begin() + 20000, block.begin(), block.end());
    cases.push_back({"block moved", kDemo, moved, 50});

    Bytes scattered = kDemo;
    for (std::size_t at = 3; at < scattered.size(); at += 997) {
        scattered[at] ^= 0xFF;
    }
    cases.push_back({"scattered single bytes", kDemo, scattered, 42 * 7 + 30});

    cases.push_back({"empty source", {}, kDemo, kDemo.size() + 30});
    cases.push_back({"empty target", kDemo, {}, 30});
    cases.push_back({"both empty", {}, {}, 19});
    cases.push_back({"unrelated noise", NoiseBytes(500, 2), NoiseBytes(700, 3), 700 + 30});
    return cases;
}

} // namespace

TEST(BpsPatchTest, CreatedPatchesRebuildTheTargetCompactly) {
    for (const auto& edit : RoundTripCases()) {
        SCOPED_TRACE(edit.name);
        const auto patch = CreateBpsPatch(edit.source, edit.target);
        EXPECT_EQ(ApplyBpsPatch(edit.source, patch), edit.target);
        EXPECT_LE(patch.size(), edit.maxPatchSize);
    }
}

// Random mixes of overwrites, insertions, deletions and duplicated blocks exercise the pointer
// bookkeeping of the copy actions far more than the hand-picked edits do.
TEST(BpsPatchTest, RandomEditsRoundTrip) {
    std::mt19937 random(12345);
    // The fixed seed gives the same edits on every run.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Bytes target = kDemo;
        for (int step = 0; step < 12; ++step) {
            // Each step picks an offset and a length of 1 to 600, and end cuts the length off at
            // the image end.
            const std::size_t at = random() % target.size();
            const std::size_t length = 1 + random() % 600;
            const std::size_t end = std::min(target.size(), at + length);
            // Case 0 overwrites a stretch with one value, 1 inserts new noise, 2 deletes, and the
            // default case copies a block to a random offset.
            switch (random() % 4) {
            case 0:
                std::fill(target.begin() + at, target.begin() + end, random() % 256);
                break;
            case 1: {
                const auto noise = NoiseBytes(length, random());
                target.insert(target.begin() + at, noise.begin(), noise.end());
                break;
            }
            case 2:
                target.erase(target.begin() + at, target.begin() + end);
                break;
            default: {
                const Bytes block(target.begin() + at, target.begin() + end);
                target.insert(target.begin() + random() % target.size(), block.begin(),
                              block.end());
                break;
            }
            }
        }
        EXPECT_EQ(ApplyBpsPatch(kDemo, CreateBpsPatch(kDemo, target)), target);
    }
}

TEST(BpsPatchTest, OneChangedByteInTheDemoImageGivesATinyPatch) {
    const auto target = WithByteChanged(kDemo, 20000);
    const auto patch = CreateBpsPatch(kDemo, target);
    // A change in the middle of the image still fits in under 40 bytes.
    EXPECT_LT(patch.size(), 40u);
    EXPECT_EQ(ApplyBpsPatch(kDemo, patch), target);
}

// Written out byte by byte, so that the encoder and the decoder cannot share a misreading of the
// format: every command, both pointer directions, an overlapping TargetCopy and metadata.
TEST(BpsPatchTest, AppliesAHandBuiltPatch) {
    const Bytes source = BytesOf("ABCDEFGH");
    const Bytes target = BytesOf("ABxyzGHxyzGBCDDDD");
    // A number ends on a byte with the high bit set. An action is (length − 1) × 4 plus its
    // command, so 0x8F is 15, a TargetCopy of length 4. A copy pointer keeps its sign in the low
    // bit.
    const Bytes body = {
        0x88, 0x91, 0x82, 'm', 'd', // source size 8, target size 17, 2 metadata bytes
        0x84,                       // SourceRead 2: "AB"
        0x89, 'x',  'y',  'z',      // TargetRead 3: "xyz"
        0x86, 0x8C,                 // SourceCopy 2, pointer +6: "GH"
        0x8F, 0x84,                 // TargetCopy 4, pointer +2: "xyzG"
        0x8A, 0x8F,                 // SourceCopy 3, pointer 8 - 7 = 1: "BCD"
        0x8B, 0x8E,                 // TargetCopy 3, pointer 6 + 7 = 13: "D" repeated
    };
    // The target CRC is the real one, so the final check passes only if every action was read as
    // annotated.
    EXPECT_EQ(ApplyBpsPatch(source, Sealed(source, body, Crc32(target))), target);
}

// 200 takes two bytes, 0x48 0x80: the carried one makes 0x48 0x81 (200 plus 128) wrong.
TEST(BpsPatchTest, WritesMultiByteNumbersInTheirUniqueForm) {
    const Bytes image = NoiseBytes(200, 4);
    // 0x1C is 28 and does not end the number; the next byte adds 128 plus 5 × 128, so 28 + 128 +
    // 640 = 796.
    const Bytes body = {
        0x48, 0x80, 0x48, 0x80, 0x80, // source and target size 200, no metadata
        0x1C, 0x85,                   // SourceRead 200: (199 << 2) = 796
    };
    const auto expected = Sealed(image, body, Crc32(image));
    // The encoder must produce exactly these bytes: one SourceRead over the whole image.
    EXPECT_EQ(CreateBpsPatch(image, image), expected);
    EXPECT_EQ(ApplyBpsPatch(image, expected), image);
}

TEST(BpsPatchTest, RefusesAPatchForAnotherImage) {
    const auto patch = CreateBpsPatch(kDemo, WithByteChanged(kDemo, 500));
    // One image differs in a single byte and the other is 16 bytes short. Each message names the
    // demo image's CRC and size beside those of the image given.
    const Bytes others[] = {WithByteChanged(kDemo, 9), Bytes(kDemo.begin(), kDemo.end() - 16)};
    for (const auto& other : others) {
        EXPECT_EQ(ErrorOf([&] { ApplyBpsPatch(other, patch); }),
                  "This patch is for another image: expected CRC32 " + Hex8(Crc32(kDemo)) +
                      " (size 40976), found " + Hex8(Crc32(other)) + " (size " +
                      std::to_string(other.size()) + ")");
    }
}

TEST(BpsPatchTest, RefusesAnyFlippedByteAsDamaged) {
    const auto patch = CreateBpsPatch(kDemo, WithByteChanged(kDemo, 500));
    // Starts after BPS1; a change there is refused as another format instead.
    for (std::size_t at = 4; at < patch.size(); ++at) {
        SCOPED_TRACE(at);
        auto flipped = patch;
        flipped[at] ^= 0xFF;
        EXPECT_EQ(
            ErrorOf([&] { ApplyBpsPatch(kDemo, flipped); }).rfind("The patch is damaged: ", 0), 0u);
    }
    auto flipped = patch;
    // The stored patch CRC is little-endian, so the last byte is its top byte, and the expected
    // value differs from the actual one by 0xFF000000.
    flipped.back() ^= 0xFF;
    const auto actual = Crc32(patch.data(), patch.size() - 4);
    EXPECT_EQ(ErrorOf([&] { ApplyBpsPatch(kDemo, flipped); }),
              "The patch is damaged: its checksum is " + Hex8(actual) + ", expected " +
                  Hex8(actual ^ 0xFF000000u));
}

TEST(BpsPatchTest, RefusesCutOrExtendedPatchesAndOtherFormats) {
    const auto patch = CreateBpsPatch(kDemo, WithByteChanged(kDemo, 500));
    // Every prefix fails, from empty up to one byte short.
    for (std::size_t size = 0; size < patch.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_NE(
            ErrorOf([&] { ApplyBpsPatch(kDemo, Bytes(patch.begin(), patch.begin() + size)); }),
            "no error");
    }
    auto extended = patch;
    extended.push_back(0);
    EXPECT_NE(ErrorOf([&] { ApplyBpsPatch(kDemo, extended); }), "no error");
    // 19 bytes is the least possible: 4 for BPS1, one for each of the three header numbers and 12
    // for the footer.
    EXPECT_EQ(ErrorOf([&] { ApplyBpsPatch(kDemo, Bytes(patch.begin(), patch.begin() + 18)); }),
              "The patch is cut short: it is 18 bytes long, a BPS patch has at least 19");
    auto ips = patch;
    // Changing BPS1 to BPS2 is refused by its magic.
    ips[3] = '2';
    EXPECT_EQ(ErrorOf([&] { ApplyBpsPatch(kDemo, ips); }),
              "This is not a BPS patch: it does not start with \"BPS1\"");
}

// Patches with a correct checksum whose contents still do not fit: made by a faulty tool, or on
// purpose. Each must be refused before it reads or writes outside its bounds.
TEST(BpsPatchTest, RefusesActionsOutOfBounds) {
    const Bytes source = BytesOf("ABCDEFGH");
    struct Case {
        const char* name;
        Bytes body;
        std::string error;
    };
    // Offsets count from the start of the patch: BPS1 fills 0 to 3 and the three one-byte header
    // numbers fill 4 to 6, so the first action is at 7. For example, 0x86 0x83 is a SourceCopy of
    // 2 with pointer −1, before the source start, and 0x8E instead moves the pointer to +7, where
    // 2 bytes run past the source end at 8.
    const Case cases[] = {
        {"SourceRead past the source end",
         {0x88, 0x8A, 0x80, 0xA4},
         "The patch is malformed: the SourceRead at patch offset 7 reads past the end of the "
         "source"},
        {"action past the target size",
         {0x88, 0x84, 0x80, 0x90},
         "The patch is malformed: the SourceRead at patch offset 7 writes past the target size 4"},
        {"literal bytes into the footer",
         {0x88, 0x88, 0x80, 0x9D, 'a', 'b', 'c'},
         "The patch is malformed: the TargetRead at patch offset 7 has literal bytes that run into "
         "the checksums at its end"},
        {"SourceCopy before the source start",
         {0x88, 0x82, 0x80, 0x86, 0x83},
         "The patch is malformed: the SourceCopy at patch offset 7 copies from outside the source"},
        {"SourceCopy at the source end",
         {0x88, 0x82, 0x80, 0x86, 0x90},
         "The patch is malformed: the SourceCopy at patch offset 7 copies from outside the source"},
        {"SourceCopy running past the source end",
         {0x88, 0x82, 0x80, 0x86, 0x8E},
         "The patch is malformed: the SourceCopy at patch offset 7 reads past the end of the "
         "source"},
        {"SourceCopy with a huge pointer move",
         {0x88, 0x82, 0x80, 0x86, 0x7F, 0x7F, 0x7F, 0xFF},
         "The patch is malformed: the SourceCopy at patch offset 7 copies from outside the source"},
        {"TargetCopy before anything is written",
         {0x88, 0x81, 0x80, 0x83, 0x80},
         "The patch is malformed: the TargetCopy at patch offset 7 copies from outside the target "
         "written so far"},
        {"TargetCopy of bytes not yet written",
         {0x88, 0x84, 0x80, 0x81, 'x', 0x8B, 0x82},
         "The patch is malformed: the TargetCopy at patch offset 9 copies from outside the target "
         "written so far"},
        {"TargetCopy before the target start",
         {0x88, 0x84, 0x80, 0x81, 'x', 0x8B, 0x83},
         "The patch is malformed: the TargetCopy at patch offset 9 copies from outside the target "
         "written so far"},
        {"number without an end",
         {0x88, 0x88, 0x80, 0x04},
         "The patch is malformed: a number runs into the checksums at its end"},
        {"number too large",
         {0x88, 0x88, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0x80},
         "The patch is malformed: a number at patch offset 7 is too large"},
        {"metadata into the footer",
         {0x88, 0x88, 0x85, 'a', 'b'},
         "The patch is malformed: its metadata runs into the checksums at its end"},
        {"actions ending early",
         {0x88, 0x88, 0x80, 0x8C},
         "The patch is malformed: its actions make 4 bytes, expected 8"},
        {"target over 16 MiB",
         {0x88, 0x7F, 0x7F, 0x7F, 0x7F, 0x80, 0x80},
         "The patch makes a 538984575-byte image; the editor handles at most 16 MiB (16777216 "
         "bytes)"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Target CRC 0 is never compared: by the expected messages, each body fails a bounds check
        // first.
        EXPECT_EQ(ErrorOf([&] { ApplyBpsPatch(source, Sealed(source, entry.body, 0)); }),
                  entry.error);
    }
}

TEST(BpsPatchTest, RefusesAResultWithTheWrongChecksum) {
    const Bytes source = BytesOf("ABCDEFGH");
    // 0x9C is a SourceRead of 8, so the result is the source itself and its CRC is the one
    // reported.
    const auto patch = Sealed(source, {0x88, 0x88, 0x80, 0x9C}, 0x12345678);
    EXPECT_EQ(ErrorOf([&] { ApplyBpsPatch(source, patch); }),
              "The patch is damaged: the patched image's checksum is " + Hex8(Crc32(source)) +
                  ", expected 12345678");
}

TEST(BpsPatchTest, RefusesImagesOver16MiB) {
    // One byte over kMaxBpsImageSize is refused on either side with an error.
    const Bytes large(kMaxBpsImageSize + 1);
    EXPECT_EQ(ErrorOf([&] { CreateBpsPatch(large, {}); }),
              "The original image is 16777217 bytes long; BPS patches are made for at most 16 MiB "
              "(16777216 bytes)");
    EXPECT_EQ(ErrorOf([&] { CreateBpsPatch({}, large); }),
              "The edited image is 16777217 bytes long; BPS patches are made for at most 16 MiB "
              "(16777216 bytes)");
}
