// Scenario scripts: one command a line, read in full before anything runs.
#pragma once

#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct Command {
  int line = 0;
  std::string name;
  std::vector<std::string> args;
};

// A line the reader cannot take: its number and what is wrong with it.
struct ScriptError : std::runtime_error {
  ScriptError(int line, const std::string& what) : std::runtime_error(what), line(line) {}
  int line;
};

// A word of the script in quotes for a message: at most its first 80 characters, so a line of
// junk does not flood the terminal.
std::string Quoted(const std::string& text);

// Reads a whole script; throws ScriptError at the first line it cannot take.
std::vector<Command> ParseScript(std::istream& in);

// The text of a script file: a regular file of at most 16 MiB. Anything else (a directory, a
// FIFO, a device, a file too large or unreadable) gives nullopt and says why in `error`.
std::optional<std::string> ReadScriptFile(const std::string& path, std::string& error);
