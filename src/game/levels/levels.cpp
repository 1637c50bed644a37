// Building the catalogue from the level table, and the lookups by level number.
#include "levels.h"

#include <cstdlib>
#include <stdexcept>

#include "level_table.h"

void Levels::Awake() {
  std::vector<std::vector<std::string>> LevelRes100;
  std::vector<std::vector<PAC>> LevelPos100;
  LevelRes100.reserve(kLevelTable.size());
  LevelPos100.reserve(kLevelTable.size());
  tle.clear();
  for (const LevelEntry& level : kLevelTable) {
    std::vector<std::string> res;
    std::vector<PAC> pos;
    for (const WordEntry& w : level.words) {
      res.emplace_back(w.word);
      pos.emplace_back(w.pos, w.dir);
    }
    LevelRes100.push_back(std::move(res));
    LevelPos100.push_back(std::move(pos));
    tle.emplace_back(level.title);
  }
  LevelsRes = {std::move(LevelRes100)};
  LevelsPos = {std::move(LevelPos100)};
}

namespace {
// Group and place of a level, with the signs that integer division and remainder give; the
// checked lookups then reject anything outside the catalogue.
template <class T>
const T& Lookup(const std::vector<std::vector<T>>& groups, int level) {
  const int g = (level - 1) / 100;
  const int i = (level - 1) % 100;
  if (g < 0 || i < 0) {
#if defined(__cpp_exceptions)
    throw std::out_of_range("no level " + std::to_string(level));
#else
    std::abort();  // a build without exceptions (the browser's) stops as an uncaught throw would
#endif
  }
  return groups.at(std::size_t(g)).at(std::size_t(i));
}
}  // namespace

const std::vector<std::string>& Levels::GetLevelRes(int _level) const { return Lookup(LevelsRes, _level); }
const std::vector<PAC>& Levels::GetLevelPos(int _level) const { return Lookup(LevelsPos, _level); }
