/*
 * Checks DiffImages on copies of the demo image. Bytes outside the known fields come out as
 * single-byte or run lines. A byte already shown as a field line is not listed again, and a
 * difference in length is named along with the bytes that only one image holds.
 */
#include "batch/ImageDiff.h"

#include "DemoImage.h"
#include "rom/RegionMap.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

TEST(ImageDiff, BytesOutsideTheFieldsAreListedAsRuns) {
    auto a = demo::MakeDemoImage();
    // Both images end in 00, so the change at the last byte is a known 00 -> 01.
    a.back() = 0x00;
    auto b = a;
    // Byte 0 alone gives a one-byte line. Bytes 2 and 3 are neighbours and form one run that lists
    // both values. The 100 flipped bytes from 20000 are summed up by their count.
    b[0] = 0x4D;
    b[2] = 0x00;
    b[3] = 0x00;
    for (std::size_t offset = 20000; offset < 20100; ++offset) {
        b[offset] = static_cast<std::uint8_t>(~b[offset]);
    }
    b.back() = 0x01;
    const std::size_t last = b.size() - 1;
    EXPECT_EQ(DiffImages(a, b), (Lines{"byte 0: 4E -> 4D", "bytes 2..3: 53 1A -> 00 00",
                                       "bytes 20000..20099: 100 bytes differ",
                                       "byte " + std::to_string(last) + ": 00 -> 01"}));
    EXPECT_TRUE(DiffImages(a, a).empty());
}

TEST(ImageDiff, ABytePrintedAsAFieldIsNotRepeatedButOneItsFieldHidesIs) {
    const auto demo = demo::MakeDemoImage();
    auto a = demo;
    auto b = demo;
    // The start-screen byte and screen 2's item position (field 49) each come out as a field line,
    // with no byte line beside them.
    b[region::kStartScreen] = 0x5A;
    b[static_cast<std::size_t>(region::ScreenRecordOffset(2) + 49)] = 200;
    EXPECT_EQ(DiffImages(a, b).size(), 2u) << "the start screen and screen 2's item position";

    // Both first calls are broken, differently: "the calls disagree" either way, so only the
    // bytes can tell the two images apart.
    const auto operand = static_cast<std::size_t>(region::kTransitionSites[0] + 1);
    a[operand] = 0x11;
    b = a;
    b[operand] = 0x22;
    // The only line is therefore a byte line, giving the operand's values 11 and 22.
    EXPECT_EQ(DiffImages(a, b), Lines{"byte " + std::to_string(operand) + ": 11 -> 22"});
}

TEST(ImageDiff, BytesOnlyOneImageHasAreNamed) {
    const auto a = demo::MakeDemoImage();
    auto b = a;
    // Ten extra bytes: one line for the size change, one for the run from the old end to the new
    // last byte; swapped arguments say the first image holds them.
    b.resize(a.size() + 10, 0xFF);
    const std::string end = std::to_string(a.size());
    EXPECT_EQ(DiffImages(a, b),
              (Lines{"image size: " + end + " bytes -> " + std::to_string(b.size()) + " bytes",
                     "bytes " + end + ".." + std::to_string(b.size() - 1) +
                         ": only in the second image"}));
    EXPECT_EQ(DiffImages(b, a).back(),
              "bytes " + end + ".." + std::to_string(b.size() - 1) + ": only in the first image");
}

} // namespace
