// The XDG data home, and the game's folder in it.
#include "data_home.h"

namespace desktop {
namespace {
// The rules take only absolute paths: a relative one would move with the working folder.
bool Usable(const char* value) { return value != nullptr && value[0] == '/'; }

// The folder without the slashes it may end in ("/" itself becomes "").
std::string Trimmed(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}
}  // namespace

std::optional<std::string> XdgDataFolder(const char* xdgDataHome, const char* home) {
  std::string base;
  if (Usable(xdgDataHome)) {
    base = Trimmed(xdgDataHome);
  } else if (Usable(home)) {
    base = Trimmed(home) + "/.local/share";
  } else {
    return std::nullopt;
  }
  return base + "/example/wordsearch";
}

}  // namespace desktop
