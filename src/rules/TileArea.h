// The screen's cells as a grid of 8 columns and 6 rows, and the areas the editor's tools work
// on: the rectangle between two cells, and the 4-connected area of cells that hold one code.
// Cells are numbered 0..47, row by row.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int kGridColumns = 8;
inline constexpr int kGridRows = 6;
inline constexpr int kGridCells = kGridColumns * kGridRows;

struct CellRect {
    int left = 0;
    int top = 0;
    int right = 0;  // inclusive
    int bottom = 0; // inclusive

    // The rectangle with these two cells at opposite corners.
    static CellRect Between(int cell, int otherCell);
    int columns() const { return right - left + 1; }
    int rows() const { return bottom - top + 1; }
    int cellCount() const { return columns() * rows(); }
    bool contains(int cell) const;
    // The cells row by row.
    std::vector<int> cells() const;
    bool operator==(const CellRect&) const = default;
};

inline int CellColumn(int cell) {
    return cell % kGridColumns;
}
inline int CellRow(int cell) {
    return cell / kGridColumns;
}
inline int CellAt(int column, int row) {
    return row * kGridColumns + column;
}

// The cell one step from cell in a direction, kept on the grid.
int StepCell(int cell, int columns, int rows);

// The cells a straight line from one cell to another crosses, both ends included, each touching
// the one before (Bresenham's line): a pointer moved fast still paints every cell it passed.
std::vector<int> CellsOnLine(int from, int to);

// The cells 4-connected to start that hold its code, start first.
std::vector<int> FillArea(const std::array<std::uint8_t, kGridCells>& codes, int start);
