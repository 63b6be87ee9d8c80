#include "rom/Crc32.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

std::vector<std::uint8_t> BytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

} // namespace

// Published check values of the common CRC-32: other tools must agree on every patch footer.
TEST(Crc32Test, MatchesPublishedCheckValues) {
    EXPECT_EQ(Crc32(BytesOf("123456789")), 0xCBF43926u);
    EXPECT_EQ(Crc32(BytesOf("The quick brown fox jumps over the lazy dog")), 0x414FA339u);
    EXPECT_EQ(Crc32(BytesOf("")), 0x00000000u);
    EXPECT_EQ(Crc32(std::vector<std::uint8_t>(32, 0xFF)), 0xFF6CAB0Bu);
}

TEST(Crc32Test, PointerFormCoversExactlyTheGivenBytes) {
    const auto bytes = BytesOf("123456789 and more");
    EXPECT_EQ(Crc32(bytes.data(), 9), 0xCBF43926u);
    EXPECT_EQ(Crc32(bytes.data(), 0), 0u);
}
