// Reading scenario scripts. Every line is checked against the command table as it is read, so
// a script either runs from start to end or not at all.
#include "script.h"

#include <sstream>

#include "commands.h"
#include "small_file.h"

std::string Quoted(const std::string& text) {
  constexpr std::size_t kShown = 80;
  if (text.size() <= kShown) return "'" + text + "'";
  return "'" + text.substr(0, kShown) + "...' (" + std::to_string(text.size()) + " characters)";
}

namespace {

std::vector<std::string> Split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

std::vector<Command> ParseScript(std::istream& in) {
  std::vector<Command> script;
  bool started = false;
  int lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> words = Split(line);
    if (words.empty() || words[0][0] == '#') continue;
    Command cmd{lineNo, words[0], {words.begin() + 1, words.end()}};
    CheckCommand(cmd, started);
    script.push_back(std::move(cmd));
  }
  return script;
}

std::optional<std::string> ReadScriptFile(const std::string& path, std::string& error) {
  constexpr std::size_t kMaxScriptBytes = std::size_t(16) << 20;
  SmallFile file = ReadSmallFile(path, kMaxScriptBytes);
  if (file.status == SmallFile::Status::Read) return std::move(file.content);
  error = path + " " + file.error;
  return std::nullopt;
}
