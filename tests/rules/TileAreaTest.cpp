/*
 * Tests grid-cell geometry for tile editing: rectangles between two cells, clamped steps, straight
 * lines between cells and a four-connected fill over a grid of tile codes. Cells are plain ints
 * built with CellAt(column, row).
 */
#include "rules/TileArea.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

TEST(TileAreaTest, ARectangleBetweenTwoCellsIsTheSameFromEitherCorner) {
    // Between orders the corners, so (5,4) to (2,1) gives the same 4 x 4 rectangle of 16 cells.
    const CellRect rect = CellRect::Between(CellAt(5, 4), CellAt(2, 1));
    EXPECT_EQ(rect, CellRect::Between(CellAt(2, 1), CellAt(5, 4)));
    EXPECT_EQ(rect, (CellRect{2, 1, 5, 4}));
    EXPECT_EQ(rect.cellCount(), 16);
    EXPECT_EQ(rect.cells().front(), CellAt(2, 1));
    EXPECT_EQ(rect.cells().back(), CellAt(5, 4));
    EXPECT_TRUE(rect.contains(CellAt(3, 2)));
    EXPECT_FALSE(rect.contains(CellAt(6, 2)));
    EXPECT_EQ(CellRect::Between(9, 9).cells(), std::vector<int>{9});
}

TEST(TileAreaTest, StepsStayOnTheGrid) {
    // A step off the grid leaves the cell where it is; (7,5) is the far corner.
    EXPECT_EQ(StepCell(0, -1, -1), 0);
    EXPECT_EQ(StepCell(CellAt(7, 5), 1, 1), CellAt(7, 5));
    EXPECT_EQ(StepCell(CellAt(3, 2), 1, -1), CellAt(4, 1));
}

TEST(TileAreaTest, ALineCrossesEveryCellBetweenItsEnds) {
    EXPECT_EQ(CellsOnLine(CellAt(0, 0), CellAt(3, 0)),
              (std::vector<int>{CellAt(0, 0), CellAt(1, 0), CellAt(2, 0), CellAt(3, 0)}));
    EXPECT_EQ(CellsOnLine(CellAt(2, 5), CellAt(2, 3)),
              (std::vector<int>{CellAt(2, 5), CellAt(2, 4), CellAt(2, 3)}));
    EXPECT_EQ(CellsOnLine(CellAt(0, 0), CellAt(2, 2)),
              (std::vector<int>{CellAt(0, 0), CellAt(1, 1), CellAt(2, 2)}));
    // From (7,0) to (0,5) the line takes one cell per column, 8 in all.
    EXPECT_EQ(CellsOnLine(CellAt(7, 0), CellAt(0, 5)).size(), 8U);
    EXPECT_EQ(CellsOnLine(9, 9), std::vector<int>{9});
}

// A ring of code 1 around 2 x 2 cells of code 0: a fill inside reaches only those four, one
// outside everything else of code 0 but not across the ring (no diagonal steps).
TEST(TileAreaTest, AFillReachesTheFourConnectedCellsOfTheSameCode) {
    std::array<std::uint8_t, kGridCells> codes{};
    for (int column = 1; column <= 4; ++column) {
        codes[static_cast<std::size_t>(CellAt(column, 1))] = 1;
        codes[static_cast<std::size_t>(CellAt(column, 4))] = 1;
    }
    for (int row = 1; row <= 4; ++row) {
        codes[static_cast<std::size_t>(CellAt(1, row))] = 1;
        codes[static_cast<std::size_t>(CellAt(4, row))] = 1;
    }
    std::vector<int> inside = FillArea(codes, CellAt(2, 2));
    std::sort(inside.begin(), inside.end());
    EXPECT_EQ(inside, (std::vector<int>{CellAt(2, 2), CellAt(3, 2), CellAt(2, 3), CellAt(3, 3)}));
    // From cell 0, outside the ring, the fill reaches every code-0 cell except the 12 ring cells
    // and the 4 enclosed ones.
    EXPECT_EQ(FillArea(codes, 0).size(), std::size_t{kGridCells - 12 - 4});
    // The ring cells are four-connected to each other, so a fill started on one of them reaches
    // all 12.
    EXPECT_EQ(FillArea(codes, CellAt(1, 1)).size(), 12U);
}

} // namespace
