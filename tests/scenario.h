// Running scenario scripts in-process from tests: the same parser and runner as
// wordsearch-sim, with the dumps handed back as JSON.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "sim/dump.h"
#include "sim/runner.h"
#include "script/script.h"

// Runs `script` (the text of a scenario) and returns every dump in order.
inline std::vector<Json> RunScenario(const std::string& script, std::uint64_t seed = 1) {
  std::istringstream in(script);
  const std::vector<Command> commands = ParseScript(in);
  ScenarioRunner runner(seed);
  std::ostringstream out;
  runner.Run(commands, out);
  std::vector<Json> dumps;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) dumps.push_back(Json::parse(line));
  return dumps;
}

// A scenario kept open, for tests that look at the host between commands.
class Scenario {
 public:
  explicit Scenario(std::uint64_t seed = 1) : runner_(seed) {}
  // Runs more lines of script.
  Scenario& Do(const std::string& script) {
    std::istringstream in(script);
    for (const Command& c : ParseScriptContinuing(in)) runner_.Execute(c, sink_);
    return *this;
  }
  Json Dump() { return ::Dump(runner_.host()); }
  HeadlessHost& host() { return runner_.host(); }
  GamePlay& game() { return runner_.host().game().gamePlay(); }

 private:
  // Lines after `start` are checked as if `start` came first.
  std::vector<Command> ParseScriptContinuing(std::istream& in) {
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const bool needsStart = runner_.host().started();
    std::istringstream full((needsStart ? "start\n" : std::string()) + text);
    std::vector<Command> cmds = ParseScript(full);
    if (needsStart) cmds.erase(cmds.begin());
    return cmds;
  }
  ScenarioRunner runner_;
  std::ostringstream sink_;
};

// The letters of the grid, row by row.
inline std::string Letters(const Json& dump) {
  std::string s;
  for (const auto& c : dump["cells"]) s += c["letter"].get<std::string>();
  return s;
}

#include "levels/levels.h"

// A `drag` line that selects word k of a level along its own placement (reversed: from its
// last letter to its first).
inline std::string DragWord(int level, int k, bool reversed = false) {
  static const Levels catalogue = [] {
    Levels l;
    l.Awake();
    return l;
  }();
  std::string w = catalogue.GetLevelRes(level)[std::size_t(k)];
  std::erase(w, ' ');
  const PAC& p = catalogue.GetLevelPos(level)[std::size_t(k)];
  const auto cells = PlacementWalk(p.pos, p.d, int(w.size()));
  Vec2 a = IndexToPos(cells.front()), b = IndexToPos(cells.back());
  if (reversed) std::swap(a, b);
  return "drag " + std::to_string(int(a.x)) + " " + std::to_string(int(a.y)) + " " + std::to_string(int(b.x)) + " " +
         std::to_string(int(b.y)) + "\n";
}

// Drags for every word of a level, in list order.
inline std::string DragAllWords(int level) {
  std::string s;
  for (int k = 0; k < 6; ++k) s += DragWord(level, k);
  return s;
}

// Which word-list labels are black (found).
inline std::vector<bool> FoundLabels(const Json& dump) {
  std::vector<bool> found;
  for (const auto& w : dump["words"]) found.push_back(w["color"] == "#000000FF");
  return found;
}
