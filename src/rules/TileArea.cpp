/*
 * Works on the 8 by 6 cell grid through CellColumn, CellRow and CellAt. It builds rectangles from
 * two corner cells, takes clamped single steps, lists the cells along a line and floods over equal
 * codes. Results are cell numbers again. FillArea indexes its start cell unchecked, so callers
 * pass a cell within 0..47.
 */
#include "rules/TileArea.h"

#include <algorithm>
#include <cstdlib>

// Takes the smaller and larger column and row separately. Cells 15 (column 7, row 1) and 8 (column
// 0, row 1) give left 0, right 7, top 1 and bottom 1, in either order.
CellRect CellRect::Between(int cell, int otherCell) {
    return {std::min(CellColumn(cell), CellColumn(otherCell)),
            std::min(CellRow(cell), CellRow(otherCell)),
            std::max(CellColumn(cell), CellColumn(otherCell)),
            std::max(CellRow(cell), CellRow(otherCell))};
}

bool CellRect::contains(int cell) const {
    const int column = CellColumn(cell);
    const int row = CellRow(cell);
    return column >= left && column <= right && row >= top && row <= bottom;
}

std::vector<int> CellRect::cells() const {
    std::vector<int> inside;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            inside.push_back(CellAt(column, row));
        }
    }
    return inside;
}

// Each axis is clamped on its own. From cell 7 (column 7, row 0), a step of +1 column and -1 row
// stays at cell 7.
int StepCell(int cell, int columns, int rows) {
    return CellAt(std::clamp(CellColumn(cell) + columns, 0, kGridColumns - 1),
                  std::clamp(CellRow(cell) + rows, 0, kGridRows - 1));
}

std::vector<int> CellsOnLine(int from, int to) {
    int column = CellColumn(from);
    int row = CellRow(from);
    const int toColumn = CellColumn(to);
    const int toRow = CellRow(to);
    const int width = std::abs(toColumn - column);
    // Height is negated so one error term serves both axes. A column step adds height, which
    // lowers the error, and a row step adds width, which raises it.
    const int height = -std::abs(toRow - row);
    const int columnStep = column < toColumn ? 1 : -1;
    const int rowStep = row < toRow ? 1 : -1;
    int error = width + height;
    // When from equals to, the loop never runs and the result is just {from}.
    std::vector<int> cells{from};
    while (column != toColumn || row != toRow) {
        const int doubled = 2 * error;
        // A diagonal move takes both branches in one pass. From 0 to 9: width 1, height -1, error
        // 0; doubled 0 is both >= -1 and <= 1, so column and row both advance, giving {0, 9}.
        if (doubled >= height) {
            error += height;
            column += columnStep;
        }
        if (doubled <= width) {
            error += width;
            row += rowStep;
        }
        cells.push_back(CellAt(column, row));
    }
    return cells;
}

std::vector<int> FillArea(const std::array<std::uint8_t, kGridCells>& codes, int start) {
    // Breadth-first: area doubles as the queue, and next walks it while pushes extend it. A cell
    // is marked reached when it is queued, so none is added twice.
    std::array<bool, kGridCells> reached{};
    std::vector<int> area{start};
    reached[static_cast<std::size_t>(start)] = true;
    const std::uint8_t code = codes[static_cast<std::size_t>(start)];
    for (std::size_t next = 0; next < area.size(); ++next) {
        const int cell = area[next];
        const int column = CellColumn(cell);
        const int row = CellRow(cell);
        // Neighbours off the grid are skipped by column and row, not by cell number. Cell 8's left
        // neighbour by number would be cell 7, which lies on the row above.
        const int neighbours[4][2] = {
            {column - 1, row}, {column + 1, row}, {column, row - 1}, {column, row + 1}};
        for (const auto& [x, y] : neighbours) {
            if (x < 0 || x >= kGridColumns || y < 0 || y >= kGridRows) {
                continue;
            }
            const auto at = static_cast<std::size_t>(CellAt(x, y));
            if (!reached[at] && codes[at] == code) {
                reached[at] = true;
                area.push_back(CellAt(x, y));
            }
        }
    }
    return area;
}
