// libFuzzer entry: the scenario reader takes any text without crashing, and a script it
// accepts runs (when it is short) with the invariants holding.
#include <sstream>
#include <string>

#include "invariants.h"
#include "sim/runner.h"
#include "script/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<Command> script;
  try {
    script = ParseScript(in);
  } catch (const ScriptError&) {
    return 0;
  }
  // Only short runs: a script may ask for millions of frames.
  double seconds = 0;
  bool storedLevelValid = true;
  for (const Command& c : script) {
    if (c.name == "store")
      for (const auto& a : c.args)
        if (a.rfind("level=", 0) == 0) {
          const long long v = std::stoll(a.substr(6));
          storedLevelValid = storedLevelValid && v >= 1 && v <= 100;
        }
    if (c.name == "frames") seconds += std::stod(c.args[0]) / 120;
    if (c.name == "wait") seconds += std::stod(c.args[0]);
  }
  if (seconds > 20 || script.size() > 200) return 0;
  ScenarioRunner runner(1);
  runner.host().onFrame = [&runner, storedLevelValid] { CheckInvariants(runner.host(), storedLevelValid); };
  std::ostringstream out;
  runner.Run(script, out);
  return 0;
}
