// The XDG data home, and the game's folder in it.
#include "data_home.h"

namespace desktop {
namespace {
// The rules take only absolute paths: a relative one would move with the working folder.
bool Usable(const char* value) { return value != nullptr && value[0] == '/'; }
}  // namespace

std::optional<std::string> XdgDataFolder(const char* xdgDataHome, const char* home) {
  std::string base;
  if (Usable(xdgDataHome)) {
    base = xdgDataHome;
  } else if (Usable(home)) {
    base = std::string(home) + "/.local/share";
  } else {
    return std::nullopt;
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return (base == "/" ? "" : base) + "/example/wordsearch";
}

}  // namespace desktop
