// Every scenario command in one table: its name, the checks of its arguments, and what it asks
// of whatever plays it. The scenario runner plays all of them on the headless host; the
// desktop's measuring mode plays the input commands as real events. A new command is one row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "script.h"

enum class PointerPhase { Down, Move, Up, Cancel };

// What the input commands ask: each pointer event and each tap takes one frame.
class InputPlayer {
 public:
  virtual ~InputPlayer() = default;
  virtual void Frames(int n) = 0;
  virtual void Wait(double seconds) = 0;
  // `finger` 0 is the primary finger, 1 the second; the cell is 1-based (column, row), any
  // place for Up and Cancel.
  virtual void Pointer(PointerPhase phase, int finger, int column, int row) = 0;
  virtual void Tap(const std::string& control) = 0;
};

// What every other command asks of a player that runs the whole program.
class ScenarioPlayer : public InputPlayer {
 public:
  virtual void Seed(std::uint64_t seed) = 0;
  virtual void StoreInt(const std::string& key, int value) = 0;
  virtual void StoreText(const std::string& key, const std::string& value) = 0;
  virtual void Start() = 0;
  virtual void Dump() = 0;
  virtual void Restart() = 0;
  virtual void Crash() = 0;
  virtual void Style(int style) = 0;
  virtual void Key(const std::string& key) = 0;
  virtual void Ads(const std::string& format, const std::string& floor, const std::string& outcome) = 0;
  virtual void AdsDelay(double seconds) = 0;
  // key=value pairs, each checked against the table already.
  virtual void Consent(const std::string& key, const std::string& value) = 0;
  virtual void AdPlayer(const std::string& key, const std::string& value) = 0;
  virtual void Demo(const std::string& ads, const std::string& consent) = 0;
  virtual void Links(bool open) = 0;
  virtual void Screen(int width, int safeWidth, double deviceScale) = 0;
};

// Where in a script a command may stand.
enum class CommandPlace { BeforeStart, AfterStart, Anywhere, Start };

// Checks one command's arguments; throws ScriptError naming what is wrong. `started`: whether
// `start` came before it (it is set by `start` itself).
void CheckCommand(const Command& cmd, bool& started);
// Whether the command only drives input (the measuring mode takes these alone).
bool IsInputCommand(const std::string& name);
// Plays a checked command.
void PlayCommand(const Command& cmd, ScenarioPlayer& player);
void PlayInputCommand(const Command& cmd, InputPlayer& player);
// The commands' names, in the table's order.
std::vector<std::string> CommandNames();
