// wordsearch-sim: runs the whole game headless from a scenario script.
#include <CLI/CLI.hpp>
#include <sstream>
#include <iostream>

#include "dump.h"
#include "runner.h"

// Either prints a built-in table as JSON or reads a script and plays it. The table flags end the
// run before a script is touched, and --levels wins when both are given. JSON goes to standard
// output and messages to standard error, with status 2 for no file name, an unreadable file or a
// script error.
int main(int argc, char** argv) {
  CLI::App app{"Runs the word-search game headless from a scenario script (see docs/scenario.md)."};
  bool levels = false;
  bool adUnits = false;
  std::uint64_t seed = 1;
  std::string file;
  app.add_flag("--levels", levels, "Print the level catalogue as JSON and exit");
  app.add_flag("--ad-units", adUnits, "Print the twelve ad unit ids as JSON and exit");
  app.add_option("--seed", seed, "Seed of the random source (default 1)");
  app.add_option("file", file, "Scenario script, or - for standard input");
  CLI11_PARSE(app, argc, argv);

  if (levels) {
    std::cout << CatalogueJson().dump() << '\n';
    return 0;
  }
  if (adUnits) {
    std::cout << AdUnitsJson().dump() << '\n';
    return 0;
  }
  if (file.empty()) {
    std::cerr << app.help();
    return 2;
  }

  // Parsing finishes before the runner is built, so a mistake on the last line still means no
  // command runs.
  std::vector<Command> script;
  try {
    if (file == "-") {
      script = ParseScript(std::cin);
    } else {
      std::string error;
      const auto text = ReadScriptFile(file, error);
      if (!text) {
        std::cerr << "wordsearch-sim: " << error << '\n';
        return 2;
      }
      std::istringstream in(*text);
      script = ParseScript(in);
    }
  } catch (const ScriptError& e) {
    std::cerr << "line " << e.line << ": " << e.what() << '\n';
    return 2;
  }
  ScenarioRunner runner(seed);
  runner.Run(script, std::cout);
  return 0;
}
