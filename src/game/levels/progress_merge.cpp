// The merge of two runs' progress, by the rules of the stored "level" and "number".
#include "progress_merge.h"

#include "flow/tap_select_switch.h"
#include "found_words.h"

namespace {

// The found words of one level, as the game writes them: "2,0,5".
std::string UnionOfFound(const std::string& a, const std::string& b) {
  std::string out = a;
  std::string piece;
  // Commas around both sides make only whole entries match: "1" is sought as ",1," and so is not
  // found in ",12,3,".
  auto has = [&](const std::string& p) { return ("," + out + ",").find("," + p + ",") != std::string::npos; };
  // Runs one step past the end so that the last entry, which has no comma after it, is flushed
  // too.
  for (std::size_t i = 0; i <= b.size(); ++i) {
    if (i < b.size() && b[i] != ',') {
      piece += b[i];
      continue;
    }
    // The test reads the growing result, so an entry repeated within b is added once: "2,0" with
    // "0,5,5" gives "2,0,5".
    if (!piece.empty() && !has(piece)) out += (out.empty() ? "" : ",") + piece;
    piece.clear();
  }
  return out;
}

}  // namespace

std::optional<std::string> MergeProgress(StoredValues& ours, const StoredValues& theirs) {
  const int theirLevel = ReadStored(theirs, "level", 1), ourLevel = ReadStored(ours, "level", 1);
  if (theirLevel > ourLevel)
    return "holds level " + std::to_string(theirLevel) + ", saved by another copy of the game; this run's progress (level " +
           std::to_string(ourLevel) + ") is no longer saved";
  // Of the same level, the words either found are all kept. At the last level a completion
  // (its "number" emptied) and a replay of it look alike, so another writer's words there are
  // taken in too: this run then goes on with that writer's replay instead of a fresh one.
  if (theirLevel == ourLevel && theirs.count("number") != 0) {
    const std::string mine = ReadStored(ours, "number", std::string());
    const std::string both = UnionOfFound(mine, ReadStored(theirs, "number", std::string()));
    if (both != mine) ours["number"] = both;
  }
  return std::nullopt;
}

StoredValues ProgressOnly(const StoredValues& values) {
  StoredValues kept;
  // Every int the game itself stores, the settings board's switches too.
  for (const char* key : {"level", "rate", "soundState", TapSelectSwitch::kKey})
    if (auto it = values.find(key); it != values.end() && std::holds_alternative<int>(it->second)) kept.insert(*it);
  if (auto it = values.find("number"); it != values.end() && std::holds_alternative<std::string>(it->second))
    kept["number"] = DistinctFoundWords(std::get<std::string>(it->second));
  return kept;
}
