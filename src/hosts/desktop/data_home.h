// Where the game keeps its files when no --data-dir is named, by the XDG base-directory rules:
// the data home is $XDG_DATA_HOME, else $HOME/.local/share. An empty or relative value counts
// as unset, so a stray `HOME=` never aims the folder at / or at the working folder.
#pragma once

#include <optional>
#include <string>

namespace desktop {

// The game's folder in the data home; nullopt when neither variable names a usable folder.
std::optional<std::string> XdgDataFolder(const char* xdgDataHome, const char* home);

}  // namespace desktop
