// Runs a parsed scenario against the headless host; each `dump` writes one JSON line.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "../hosts/headless/headless_host.h"
#include "../script/script.h"

class ScenarioRunner {
 public:
  explicit ScenarioRunner(std::uint64_t seed = 1) : host_(seed) {}
  void Run(const std::vector<Command>& script, std::ostream& out);
  void Execute(const Command& cmd, std::ostream& out);
  HeadlessHost& host() { return host_; }

 private:
  void Drag(int c1, int r1, int c2, int r2);
  HeadlessHost host_;
};
