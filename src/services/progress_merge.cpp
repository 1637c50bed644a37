/*
 * Compares the level numbers first and looks at found words only when they are equal; a lower
 * stored level leaves this run's values and verdict alone.
 */
#include "progress_merge.h"

namespace services {
namespace {

// The found words of one level, as the game writes them: "2,0,5".
std::string UnionOfFound(const std::string& a, const std::string& b) {
  std::string out = a;
  std::string piece;
  // Commas on both sides make it a whole-word match: "1" is not in "10,2", as ",1," does not occur
  // in ",10,2,".
  auto has = [&](const std::string& p) { return ("," + out + ",").find("," + p + ",") != std::string::npos; };
  // Goes one step past the end to add the last piece: "2,0" and "0,5" give "2,0,5".
  for (std::size_t i = 0; i <= b.size(); ++i) {
    if (i < b.size() && b[i] != ',') {
      piece += b[i];
      continue;
    }
    if (!piece.empty() && !has(piece)) out += (out.empty() ? "" : ",") + piece;
    piece.clear();
  }
  return out;
}

}  // namespace

MergedProgress MergeProgress(const SettingValues& ours, const SettingValues& stored) {
  MergedProgress m;
  m.values = ours;
  m.storedLevel = ReadStored(stored, "level", 1);
  const int level = ReadStored(ours, "level", 1);
  if (m.storedLevel > level) {
    m.verdict = MergedProgress::Verdict::StoredAhead;
    return m;
  }
  if (m.storedLevel == level && stored.count("number") != 0) {
    const std::string mine = ReadStored(ours, "number", std::string());
    const std::string merged = UnionOfFound(mine, ReadStored(stored, "number", std::string()));
    if (merged != mine || ours.count("number") == 0) {
      m.values["number"] = merged;
      m.verdict = MergedProgress::Verdict::Merged;
    }
  }
  return m;
}

}  // namespace services
