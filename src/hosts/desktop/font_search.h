// Where the game's face is looked for: beside the installed program first (the face an install
// ships), then the system's own fonts. Never the source tree: an installed game must run
// without it.
#pragma once

#include <string>
#include <vector>

namespace desktop {

// The file name of the face an install puts in the game's data folder.
inline constexpr const char* kShippedFace = "Roboto-Bold.ttf";

// The files tried, in order, for a program in `programDir` (empty: the system's only).
// `dataFromProgram` is the game's data folder relative to the program's folder.
std::vector<std::string> FontCandidates(const std::string& programDir, const std::string& dataFromProgram);

// The first candidate that is a regular file, or empty.
std::string FirstExistingFont(const std::vector<std::string>& candidates);

// What the player is told when none is there: each place looked in, and what to install.
std::string MissingFontMessage(const std::vector<std::string>& candidates);

}  // namespace desktop
