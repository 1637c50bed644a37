// Scenario scripts: one command a line, read in full before anything runs.
#pragma once

#include <istream>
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

// Reads a whole script; throws ScriptError at the first line it cannot take.
std::vector<Command> ParseScript(std::istream& in);
