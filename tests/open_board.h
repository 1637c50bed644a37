// A started game whose board takes touches at once, and small readers of a dump.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "scenario.h"

// The level intro lifts the input blocker once its letters are in. These tests lift it
// themselves, so that touches reach the cells whether or not an intro has run.
inline void OpenBoard(Scenario& s) { s.game().block->Hide(); }

// Starts at `level` after the set-up lines `setup` (store, seed), lets the letters come in one
// by one (the intro style that leaves their scale alone), opens the board, and takes what
// start-up heard and logged, so that the next dump shows only what the test does.
inline void StartOpen(Scenario& s, int level, const std::string& setup = "") {
  s.Do(setup + "\nstyle 3\nstore level=" + std::to_string(level) + "\nstart\nwait 2.5");
  OpenBoard(s);
  s.Dump();
}

inline std::vector<int> SelectionOf(const Json& dump) { return dump["selection"].get<std::vector<int>>(); }
inline std::vector<std::string> SoundsOf(const Json& dump) { return dump["sounds"].get<std::vector<std::string>>(); }
inline long CountOf(const std::vector<std::string>& sounds, const std::string& clip) {
  return std::count(sounds.begin(), sounds.end(), clip);
}
inline std::string CellColor(const Json& dump, int index) { return dump["cells"][index]["color"]; }
inline std::string StoredColor(const Json& dump, int index) { return dump["cells"][index]["oColor"]; }
inline double CellScale(const Json& dump, int index) { return dump["cells"][index]["scale"]; }

inline constexpr const char* kWhite = "#FFFFFFFF";
inline constexpr const char* kBlack = "#000000FF";
