// The one game screen, as every front end shows it: the element tree, the components and their
// wiring, and the frame loop that runs them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/admob_control.h"
#include "ads/ump_manager.h"
#include "board/game_play.h"
#include "engine/runtime.h"
#include "flow/sound_control.h"
#include "flow/tap_select_switch.h"
#include "levels/levels.h"
#include "screen_fit.h"
#include "theme.h"


class GameScreen;

// How every host and test makes the screen: assembled on the host's services, the intro
// style forced when one is given (0: chosen at random for each board), and started (no frame
// runs yet).
// `reducedMotion`: animations jump to their end from the first board on.
std::unique_ptr<GameScreen> AssembleGameScreen(const HostServices& host, AudioSource& audio, int introStyle = 0,
                                               bool reducedMotion = false);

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
  TapSelectSwitch& tapSwitch() { return tapSwitch_; }
  Element& root() { return runtime_.scene().root(); }

  // Lays the screen out on a canvas of `canvas` units (at least the design of its shape): the
  // background and the scrims fill it, the banner sits on its bottom edge, the top bar under
  // the top inset, and the board with its word list centred in the safe area between them;
  // wider than tall, the board on the left at the whole height and the rest beside it.
  void Fit(Vec2 canvas, SafeInsets safe = {});
  const ScreenFit& fit() const { return fit_; }

  // Controls by the names players and scripts use: next, hint, hint-yes, hint-no, settings,
  // sound, rate, more-games, privacy, tap-select, rate-board, close-settings, close-rate.
  Element* control(const std::string& name) const;
  // The name of a control, empty for any other element.
  std::string controlName(const Element* control) const;
  // Named regions the hosts draw from advert state: "banner" and "rect".
  Element* adSlot(const std::string& name) const;

 private:
  std::unique_ptr<Element> BuildTree();

  // Each moved element with its box as built and the offset it takes from the fit.
  enum class Moves { Fill, TopBar, Play, Side, Panel, Banner };
  std::vector<std::pair<Element*, Moves>> movers_;
  std::map<Element*, Rect> built_;
  ScreenFit fit_;
  theme::Clips clips_;
  std::unique_ptr<Element> cellTemplate_;
  std::unique_ptr<Element> bandTemplate_;
  std::map<std::string, Element*> controls_;
  std::map<std::string, Element*> adSlots_;
  Runtime runtime_;
  Levels levels_;
  SoundControl sound_;
  GamePlay gamePlay_;
  AdmobControl admob_;
  UmpManager ump_;
  TapSelectSwitch tapSwitch_;
};
