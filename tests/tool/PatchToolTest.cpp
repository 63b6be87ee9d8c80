/*
 * Runs the command-line tool's ips and bps subcommands as separate processes on images in a
 * temporary folder, then checks the files they leave behind. A parameterised test pairs both
 * formats with a set of edits. For each pair it creates a patch from the original and edited
 * images, applies that patch to the original, and expects the edited image back byte for byte. The
 * other tests give apply a wrong source image, a patch with one changed byte, or malformed IPS
 * data, and each expects exit code 1, a specific message on standard error and no output file. IPS
 * creation is also checked for identical inputs and for its size limit.
 */
#include "DemoImage.h"
#include "TempImage.h"
#include "ToolProcess.h"
#include "rom/Crc32.h"
#include "rom/RegionMap.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Extends the demo image to size bytes and fills everything past demo::kImageSize with a varying
// pattern, so the added tail is not one repeated value. Each added byte is the low 8 bits of i *
// 31 + i / 512; index 1024, if past the image, would hold (31744 + 2) & 0xFF = 2. A size below
// kImageSize only truncates the image, because the loop then does nothing.
Bytes Bigger(std::size_t size) {
    Bytes bytes = demo::MakeDemoImage();
    bytes.resize(size);
    for (std::size_t i = demo::kImageSize; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 31 + (i >> 9));
    }
    return bytes;
}

// One edit scenario. name labels the generated test, original builds the source image afresh on
// each call, and edit changes a copy of it in place to make the target.
struct PatchCase {
    const char* name;
    std::function<Bytes()> original;
    std::function<void(Bytes&)> edit;
};

// Both formats go through the same command line and must rebuild the edited image exactly.
class PatchTool : public ::testing::TestWithParam<std::tuple<const char*, PatchCase>> {};

// Creates a patch from a.nes to b.nes, applies it to a.nes as c.nes, and expects c.nes to equal
// the edited bytes. Each exit code is an ASSERT, so the test stops before it reads a file the tool
// failed to write.
TEST_P(PatchTool, CreateThenApplyReproducesTheEditedImage) {
    const QString format = std::get<0>(GetParam());
    const PatchCase& edit = std::get<1>(GetParam());
    TempFolder folder;
    const Bytes original = edit.original();
    // edited starts as a copy, so the edit never touches original, which both the patch creation
    // and the final comparison need unchanged.
    Bytes edited = original;
    edit.edit(edited);
    WriteFileBytes(folder.file("a.nes"), original);
    WriteFileBytes(folder.file("b.nes"), edited);

    const auto create = RunTool({format, "create", Arg(folder.file("a.nes")),
                                 Arg(folder.file("b.nes")), Arg(folder.file("p"))});
    ASSERT_EQ(create.exitCode, 0) << create.err;
    const auto apply = RunTool({format, "apply", Arg(folder.file("a.nes")), Arg(folder.file("p")),
                                Arg(folder.file("c.nes"))});
    ASSERT_EQ(apply.exitCode, 0) << apply.err;
    EXPECT_EQ(ReadFileBytes(folder.file("c.nes")), edited);
    // Apply must write only the named output; comparing a.nes with the original catches any change
    // made to the source in place.
    EXPECT_EQ(ReadFileBytes(folder.file("a.nes")), original);
}

// Combine yields every format paired with every edit: 2 × 6 = 12 tests. The edits test boundaries:
// the first and last byte, one run longer than 65535 bytes, a change at offset 0x454F46 in an
// image grown past it, a target 5001 bytes longer, and one cut to half its size.
INSTANTIATE_TEST_SUITE_P(
    Edits, PatchTool,
    ::testing::
        Combine(
            ::testing::Values("ips", "bps"),
            ::testing::Values(
                PatchCase{"FirstByte", demo::MakeDemoImage, [](Bytes& b) { b.front() ^= 0x55; }},
                PatchCase{"LastByte", demo::MakeDemoImage, [](Bytes& b) { b.back() ^= 0x55; }},
                PatchCase{
                    "RunOver65535Bytes", [] { return Bigger(200000); },
                    [](Bytes& b) { std::fill(b.begin() + 100, b.begin() + 100 + 150000, 0x42); }},
                PatchCase{"ChangeAt454F46", [] { return Bigger(0x454F46 + 1000); },
                          [](Bytes& b) { b[0x454F46] ^= 0xFF; }},
                PatchCase{
                    "Grown",
                    demo::
                        MakeDemoImage,
                    [](Bytes& b) {
                        // head is copied out first, because inserting a range of b into b itself
                        // could invalidate the iterators being read.
                        const Bytes head(b.begin(), b.begin() + 5000);
                        b.insert(b.end(), head.begin(), head.end());
                        b.push_back(0xEE);
                    }},
                PatchCase{"LongerAndShorter", demo::MakeDemoImage,
                          [](Bytes& b) { b.resize(b.size() / 2); }})),
    [](const auto& info) {
        // Test names join the format and the case name, for example ips_FirstByte.
        return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

// Formats the CRC-32 as eight upper-case hex digits with leading zeros, the same form the expected
// error text uses. The 9-byte buffer holds those 8 digits plus the terminating null.
std::string Crc(const Bytes& bytes) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(Crc32(bytes)));
    return text;
}

// A patch made for a.nes must be refused against any other image: one differing byte at the same
// size, one extra byte, or the patch's own target. Each refusal must report the expected and the
// found CRC and size.
TEST(BpsToolPatch, APatchForAnotherImageIsRefusedWithBothChecksums) {
    TempFolder folder;
    const Bytes original = demo::MakeDemoImage();
    Bytes edited = original;
    edited[region::kStartScreen] ^= 1;
    WriteFileBytes(folder.file("a.nes"), original);
    WriteFileBytes(folder.file("b.nes"), edited);
    ASSERT_EQ(RunTool({"bps", "create", Arg(folder.file("a.nes")), Arg(folder.file("b.nes")),
                       Arg(folder.file("p.bps"))})
                  .exitCode,
              0);
    Bytes sameSize = original;
    sameSize[1000] ^= 0xFF;
    Bytes longer = original;
    longer.push_back(0);
    for (const Bytes& other : {sameSize, longer, edited}) {
        WriteFileBytes(folder.file("other.nes"), other);
        const auto result = RunTool({"bps", "apply", Arg(folder.file("other.nes")),
                                     Arg(folder.file("p.bps")), Arg(folder.file("out.nes"))});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_NE(result.err.find("p.bps: This patch is for another image: expected CRC32 " +
                                  Crc(original) + " (size " + std::to_string(original.size()) +
                                  "), found " + Crc(other) + " (size " +
                                  std::to_string(other.size()) + ")"),
                  std::string::npos)
            << result.err;
        // A refused apply may not leave even a partial output file.
        EXPECT_FALSE(std::filesystem::exists(folder.file("out.nes")));
    }
}

// Damages a valid BPS patch in two places and expects apply to refuse it as damaged, without
// writing out.nes.
TEST(BpsToolPatch, ADamagedPatchIsRefusedWithoutOutput) {
    TempFolder folder;
    Bytes edited = demo::MakeDemoImage();
    std::fill(edited.begin() + 100, edited.begin() + 400, 0x42);
    demo::WriteDemoImage(folder.file("a.nes").string());
    WriteFileBytes(folder.file("b.nes"), edited);
    ASSERT_EQ(RunTool({"bps", "create", Arg(folder.file("a.nes")), Arg(folder.file("b.nes")),
                       Arg(folder.file("p.bps"))})
                  .exitCode,
              0);
    const Bytes patch = ReadFileBytes(folder.file("p.bps"));
    // One changed byte in the actions, and one in the source checksum the patch carries.
    for (const std::size_t at : {patch.size() / 2, patch.size() - 12}) {
        // XOR with 0x10 always changes the chosen byte. patch.size() - 12 is the first byte of the
        // 12-byte BPS footer, where the source checksum starts.
        Bytes damaged = patch;
        damaged[at] ^= 0x10;
        WriteFileBytes(folder.file("d.bps"), damaged);
        const auto result = RunTool({"bps", "apply", Arg(folder.file("a.nes")),
                                     Arg(folder.file("d.bps")), Arg(folder.file("out.nes"))});
        EXPECT_EQ(result.exitCode, 1);
        // Both damages must give this message; even a changed source checksum is reported as
        // damage to the patch, not as a patch for another image.
        EXPECT_NE(result.err.find("d.bps: The patch is damaged: its checksum is "),
                  std::string::npos)
            << result.err;
        EXPECT_FALSE(std::filesystem::exists(folder.file("out.nes")));
    }
}

// A patch between a file and itself must hold only the header and the end marker, with no records.
TEST(IpsToolPatch, IdenticalImagesGiveTheEightBytePatch) {
    TempFolder folder;
    demo::WriteDemoImage(folder.file("a.nes").string());
    ASSERT_EQ(RunTool({"ips", "create", Arg(folder.file("a.nes")), Arg(folder.file("a.nes")),
                       Arg(folder.file("p.ips"))})
                  .exitCode,
              0);
    const Bytes patch = ReadFileBytes(folder.file("p.ips"));
    EXPECT_EQ(std::string(patch.begin(), patch.end()), "PATCHEOF");
}

TEST(IpsToolPatch, MalformedPatchesAreRefusedWithoutOutput) {
    // Each case pairs raw patch bytes with a fragment of the error the tool must print. Strings
    // containing null bytes pass an explicit length, because the const char* constructor would
    // stop at the first null.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "does not start with \"PATCH\""},
        {"IPS!!EOF", "does not start with \"PATCH\""},
        {std::string("PATCH\0\0\x10\0\x08\x01\x02", 12), "runs past the end of the patch"},
        {"PATCHEOF\x01", "1 bytes follow its \"EOF\" marker"},
        {"PATCHEOF\x01\x02\x03\x04", "4 bytes follow its \"EOF\" marker"},
        {std::string("PATCH\0\0\x10\0\x01\x01", 11), "ends without its \"EOF\" marker"},
    };
    TempFolder folder;
    demo::WriteDemoImage(folder.file("a.nes").string());
    for (const auto& [patch, message] : cases) {
        WriteFileBytes(folder.file("p.ips"), Bytes(patch.begin(), patch.end()));
        const auto result = RunTool({"ips", "apply", Arg(folder.file("a.nes")),
                                     Arg(folder.file("p.ips")), Arg(folder.file("out.nes"))});
        EXPECT_EQ(result.exitCode, 1) << patch;
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(folder.file("out.nes"))) << patch;
    }
    // Failed applies must also leave the source image unchanged.
    EXPECT_EQ(ReadFileBytes(folder.file("a.nes")), demo::MakeDemoImage());
}

TEST(IpsToolPatch, InputsOver16MiBAreRefused) {
    TempFolder folder;
    demo::WriteDemoImage(folder.file("a.nes").string());
    // 16 * 1024 * 1024 + 1 = 16,777,217 zero bytes, the smallest size over the limit. The check
    // must happen before any patch file is written.
    WriteFileBytes(folder.file("big.nes"), Bytes(16 * 1024 * 1024 + 1, 0));
    const auto result = RunTool({"ips", "create", Arg(folder.file("a.nes")),
                                 Arg(folder.file("big.nes")), Arg(folder.file("p.ips"))});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("big.nes: The file is larger than 16 MiB"), std::string::npos)
        << result.err;
    EXPECT_FALSE(std::filesystem::exists(folder.file("p.ips")));
}

} // namespace
