// The one game screen, as both hosts build it: the element tree, the components and their
// wiring, and the frame loop that runs them.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "../ads/admob_control.h"
#include "../ads/ump_manager.h"
#include "../board/game_play.h"
#include "../engine/runtime.h"
#include "../flow/sound_control.h"
#include "../levels/levels.h"
#include "theme.h"

// Canvas size of the layout, in logical pixels (portrait 9:16).
inline constexpr float kCanvasWidth = 720;
inline constexpr float kCanvasHeight = 1280;

// The board: 9 x 10 tiles of 72 px with 4 px gaps, from this corner of the canvas.
inline constexpr Vec2 kBoardOrigin{20, 110};
inline constexpr float kTileSize = 72;
inline constexpr float kTileGap = 4;

// The canvas point at the centre of the cell in column c, row r (1-based); beyond the grid
// it is a point off the board.
constexpr Vec2 CellCentreOnCanvas(int column, int row) {
  return {kBoardOrigin.x + float(column - 1) * (kTileSize + kTileGap) + kTileSize / 2,
          kBoardOrigin.y + float(row - 1) * (kTileSize + kTileGap) + kTileSize / 2};
}

class GameScreen;

// How every host and test makes the screen: assembled on the host's services, the intro
// style forced when one is given (0: chosen at random for each board), and started (no frame
// runs yet).
std::unique_ptr<GameScreen> AssembleGameScreen(const HostServices& host, AudioSource& audio, int introStyle = 0);

class GameScreen {
 public:
  GameScreen(const HostServices& host, AudioSource& audio);
  GameScreen(const GameScreen&) = delete;
  GameScreen& operator=(const GameScreen&) = delete;

  // Creates and starts the screen (no frame runs).
  void Boot() { runtime_.Boot(); }
  void Step(double dt) { runtime_.Step(dt); }

  Runtime& runtime() { return runtime_; }
  GamePlay& gamePlay() { return gamePlay_; }
  const GamePlay& gamePlay() const { return gamePlay_; }
  Levels& levels() { return levels_; }
  SoundControl& soundControl() { return sound_; }
  AdmobControl& admob() { return admob_; }
  UmpManager& ump() { return ump_; }
  Element& root() { return runtime_.scene().root(); }

  // Controls by the names players and scripts use: next, hint, hint-yes, hint-no, settings,
  // sound, rate, more-games, privacy, rate-board, close-settings, close-rate.
  Element* control(const std::string& name) const;
  // Named regions the hosts draw from advert state: "banner" and "rect".
  Element* adSlot(const std::string& name) const;

 private:
  std::unique_ptr<Element> BuildTree();

  theme::Clips clips_;
  std::unique_ptr<Element> cellTemplate_;
  std::map<std::string, Element*> controls_;
  std::map<std::string, Element*> adSlots_;
  Runtime runtime_;
  Levels levels_;
  SoundControl sound_;
  GamePlay gamePlay_;
  AdmobControl admob_;
  UmpManager ump_;
};
