// The eight directions of a line on the grid, and the arithmetic that ties cell indexes,
// cell positions and directions together.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/vec.h"

enum class Dir : std::int32_t { Left = 0, Right = 1, Top = 2, TopL = 3, TopR = 4, Bottom = 5, BottomL = 6, BottomR = 7, None = 8 };

inline constexpr int kColumns = 9;
inline constexpr int kRows = 10;
inline constexpr int kCells = kColumns * kRows;

struct Step {
  int dx = 0;
  int dy = 0;
  int index() const { return dx + kColumns * dy; }
};

// The column and row step of a direction; None has none.
std::optional<Step> StepOf(Dir d);

// The direction a one-cell step names, tested in the fixed order: same row, same column,
// then the diagonals. Any other step names no direction (None).
Dir DirectionOfStep(int dx, int dy);

std::string_view DirName(Dir d);
std::optional<Dir> DirFromName(std::string_view name);

// Cell index (0 to 89, row by row) to position (column 1 to 9, row 1 to 10) and back.
inline Vec2 IndexToPos(int i) { return Vec2{float(i % kColumns + 1), float(i / kColumns + 1)}; }
inline int PosToIndex(Vec2 p) { return kColumns * (int(p.y) - 1) + (int(p.x) - 1); }

// The cell indexes of a word of `length` letters starting at `start` in direction `d`:
// pure index arithmetic, no edge checks. None yields no cell.
std::vector<int> PlacementWalk(int start, Dir d, int length);
