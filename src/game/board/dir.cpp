// Direction table and the geometry rules of the grid.
#include "dir.h"

#include <array>

namespace {
struct DirInfo {
  Dir dir;
  std::string_view name;
  int dx, dy;
};
// Row n must describe the Dir whose value is n, because StepOf and DirName index this table by the
// enum's number. Rows count downwards, so Top has dy -1.
constexpr std::array<DirInfo, 8> kDirs{{{Dir::Left, "Left", -1, 0},
                                        {Dir::Right, "Right", 1, 0},
                                        {Dir::Top, "Top", 0, -1},
                                        {Dir::TopL, "TopL", -1, -1},
                                        {Dir::TopR, "TopR", 1, -1},
                                        {Dir::Bottom, "Bottom", 0, 1},
                                        {Dir::BottomL, "BottomL", -1, 1},
                                        {Dir::BottomR, "BottomR", 1, 1}}};
}  // namespace

// None is 8, one past the last row, so it gets no step; a negative value turns into a huge index
// and is refused too.
std::optional<Step> StepOf(Dir d) {
  const auto n = static_cast<std::size_t>(d);
  if (n >= kDirs.size()) return std::nullopt;
  return Step{kDirs[n].dx, kDirs[n].dy};
}

Dir DirectionOfStep(int dx, int dy) {
  if (dy == 0) {
    if (dx == -1) return Dir::Left;
    if (dx == 1) return Dir::Right;
    return Dir::None;
  }
  if (dx == 0) {
    if (dy == -1) return Dir::Top;
    if (dy == 1) return Dir::Bottom;
    return Dir::None;
  }
  if (dx == 1 && dy == 1) return Dir::BottomR;
  if (dx == -1 && dy == 1) return Dir::BottomL;
  if (dx == 1 && dy == -1) return Dir::TopR;
  if (dx == -1 && dy == -1) return Dir::TopL;
  return Dir::None;
}

std::string_view DirName(Dir d) {
  const auto n = static_cast<std::size_t>(d);
  return n < kDirs.size() ? kDirs[n].name : std::string_view("None");
}

std::optional<Dir> DirFromName(std::string_view name) {
  for (const auto& info : kDirs)
    if (info.name == name) return info.dir;
  // None has no row in the table, so its name is matched here. An unknown name gives nullopt
  // instead, which keeps the two cases apart.
  if (name == "None") return Dir::None;
  return std::nullopt;
}

std::vector<int> PlacementWalk(int start, Dir d, int length) {
  std::vector<int> cells;
  const auto step = StepOf(d);
  if (!step) return cells;
  cells.reserve(static_cast<std::size_t>(length));
  // One index step covers both axes: from 10 towards BottomR the step is 1 + 9 * 1 = 10, so three
  // letters take cells 10, 20 and 30.
  for (int k = 0; k < length; ++k) cells.push_back(start + k * step->index());
  return cells;
}
