// Runs a parsed scenario against the headless host; each `dump` writes one JSON line.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "script/commands.h"
#include "script/script.h"

// Owns one headless host and plays commands against it, either a whole script through Run or one
// at a time through Execute. The host lives as long as the runner, so state carries over from one
// command to the next, and host() lets a caller inspect or change it in between. The nested Player
// does the work through references to the runner's own host and stream pointer.
class ScenarioRunner {
 public:
  explicit ScenarioRunner(std::uint64_t seed = 1) : host_(seed) {}
  void Run(const std::vector<Command>& script, std::ostream& out);
  void Execute(const Command& cmd, std::ostream& out);
  HeadlessHost& host() { return host_; }

 private:
  // What each command does to the headless host.
  class Player : public ScenarioPlayer {
   public:
    Player(HeadlessHost& host, std::ostream*& out) : host_(host), out_(out) {}
    void Frames(int n) override { host_.Frames(n); }
    void Wait(double seconds) override { host_.Wait(seconds); }
    void Pointer(PointerPhase phase, int finger, int column, int row) override;
    void Tap(const std::string& control) override;
    void Seed(std::uint64_t seed) override { host_.random.Reseed(seed); }
    void StoreInt(const std::string& key, int value) override { host_.store.Seed(key, value); }
    void StoreText(const std::string& key, const std::string& value) override { host_.store.Seed(key, value); }
    void Start() override { host_.Start(); }
    void Dump() override;
    void Restart() override { host_.Restart(); }
    void Crash() override { host_.Crash(); }
    void Style(int style) override { host_.ForceIntroStyle(style); }
    void Key(const std::string& key) override;
    void Ads(const std::string& format, const std::string& floor, const std::string& outcome) override;
    void AdsDelay(double seconds) override { host_.ads.script.loadDelay = seconds; }
    void Consent(const std::string& key, const std::string& value) override;
    void AdPlayer(const std::string& key, const std::string& value) override;
    void Demo(const std::string& ads, const std::string& consent) override;
    void Links(bool open) override { host_.system.linksOpen = open; }
    void Screen(int width, int safeWidth, double deviceScale) override {
      // The script's scale is a double, narrowed here to the float passed to the host.
      host_.SetScreen(width, safeWidth, float(deviceScale));
    }

   private:
    HeadlessHost& host_;
    // A reference to the pointer, not a copy of it, so the player follows whichever stream the
    // latest Execute was given.
    std::ostream*& out_;
  };

  HeadlessHost host_;
  // Null until the first Execute, so a dump has to be reached through Execute.
  std::ostream* out_ = nullptr;
  // Bound to this object's own members, so the runner should stay where it was built.
  Player player_{host_, out_};
};
