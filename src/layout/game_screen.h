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
#include "theme.h"

// Canvas size of the layout, in logical pixels (portrait 9:16).
inline constexpr float kCanvasWidth = 720;
inline constexpr float kCanvasHeight = 1280;

// The banner's strip at the bottom of the canvas.
inline constexpr float kBannerHeight = 100;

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

// The margins of a screen that its notch, rounded corners or home bar may cover, in canvas units.
struct SafeInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
};

// A screen wider than tall gets its own arrangement: the board at the whole height on the
// left, the top bar, word list, hint and banner in the design's column beside it. Its canvas
// is at least this big: the board with a margin above and below, and both side by side.
inline constexpr float kWideMargin = 12;
inline constexpr float kWideHeight = 756 + 2 * kWideMargin;
inline constexpr float kWideWidth = kWideMargin + 680 + 2 * kWideMargin + kCanvasWidth + kWideMargin;

// Where the layout puts things on a screen of any shape: the canvas grows past the design in
// the one direction the screen is longer, so nothing is ever letterboxed. Each part keeps the
// design's own arrangement and is moved as a whole.
struct ScreenFit {
  Vec2 canvas{kCanvasWidth, kCanvasHeight};  // the whole screen, in canvas units
  bool wide = false;  // the side-by-side arrangement
  Vec2 topBar{};   // offset of the top bar (settings, title, counter)
  Vec2 play{};     // offset of the board and its bands
  Vec2 side{};     // offset of the word list, the hint and the notices (the board's, upright)
  Vec2 panels{};   // offset of the panels' cards and of the consent dialog
  // The full-screen adverts: drawn on the design at this scale, moved by this offset.
  Vec2 advert{};
  float advertScale = 1;
  Rect banner{0, 1180, kCanvasWidth, 100};
};
// The scale from canvas units to a screen of `width` x `height` pixels (safe-area insets in
// the same pixels), the whole of which the canvas then covers: the upright design, or the
// side-by-side arrangement where that shows the board bigger (a screen well wider than tall).
float CanvasScaleFor(float width, float height, SafeInsets insets = {});
ScreenFit FitScreen(Vec2 canvas, SafeInsets safe);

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
