/*
 * Checks MarkerPointOf, which maps a position byte to the pixel point where a marker is drawn. The
 * grid has 16 columns and 12 rows: 0 is at (8, 8), 15 at (255, 8), 16 starts the next row at (8,
 * 24), and 191 is the last place.
 */
#include "objects/MarkerPixels.h"

#include <gtest/gtest.h>

TEST(MarkerPixels, PositionsNameTheirPlaces) {
    const struct {
        std::int32_t position;
        MarkerPoint point;
    } cases[] = {
        {0, {8, 8}},    {15, {255, 8}},    {16, {8, 24}},     {17, {24, 24}},
        {34, {41, 41}}, {190, {239, 189}}, {191, {255, 189}}, {1, {24, 8}},
        {6, {107, 8}},  {14, {239, 8}},    {160, {8, 173}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MarkerPointOf(c.position), c.point) << c.position;
    }
}

// Positions from 192 up, and negative ones, give no point.
TEST(MarkerPixels, ValuesOutsideTheGridNameNoPlace) {
    for (const std::int32_t position : {192, 200, 254, 255, 256, 999, -1}) {
        EXPECT_EQ(MarkerPointOf(position), std::nullopt) << position;
    }
}
