// The face an install ships, then the system's, in that order.
#include "font_search.h"

#include <filesystem>

namespace desktop {

std::vector<std::string> FontCandidates(const std::string& programDir, const std::string& dataFromProgram) {
  std::vector<std::string> out;
  if (!programDir.empty()) {
    // An absolute `dataFromProgram` would replace `programDir` here, as the path operator does.
    std::filesystem::path dir = std::filesystem::path(programDir) / dataFromProgram / kShippedFace;
    // Folded as text, without touching the disk: "/opt/game/bin" with "../share" gives
    // "/opt/game/share/Roboto-Bold.ttf".
    out.push_back(dir.lexically_normal().string());
  }
  // Listed whether or not they exist; FirstExistingFont does the checking, so order alone decides
  // and DejaVu is the last resort.
  for (const char* path : {"/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf",
                           "/usr/share/fonts/truetype/roboto/hinted/Roboto-Bold.ttf",
                           "/usr/share/fonts/truetype/roboto/Roboto-Bold.ttf",
                           "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"})
    out.emplace_back(path);
  return out;
}

std::string FirstExistingFont(const std::vector<std::string>& candidates) {
  std::error_code ec;
  // With `ec` passed, a path that cannot be looked at counts as absent instead of throwing, and
  // the search goes on.
  for (const std::string& path : candidates)
    if (std::filesystem::is_regular_file(path, ec)) return path;
  return "";
}

std::string MissingFontMessage(const std::vector<std::string>& candidates) {
  std::string text = "no font found, so no text will be drawn. Looked for:";
  // Give it the list that was searched, or the message names the wrong places.
  for (const std::string& path : candidates) text += "\n  " + path;
  text += "\nReinstall the game with its font (cmake --install puts it beside the program), or install a system "
          "one (Debian: fonts-roboto-unhinted, or fonts-dejavu-core).";
  return text;
}

}  // namespace desktop
