// The game as one app that every front end drives, the test host included: it owns the game
// screen, the SDKs (the demo advert network and consent dialog unless the front end brings
// its own) with their overlay, the keyboard focus, the camera and the layout's fit to the
// surface's shape (the canvas covers all of it), the frame and redraw policies, the
// write-behind store and when sound may stop. A front end turns its platform's events into the
// calls below and makes one Turn at each wake, sleeping until the wake it hands back. Nothing
// here knows a platform library, a file or the process.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "draw/painter.h"
#include "engine/event_queue.h"
#include "engine/seeded_random.h"
#include "platform/log.h"
#include "platform/names.h"
#include "platform/screen.h"
#include "platform/vec.h"
#include "platform/session.h"
#include "layout/screen_fit.h"
#include "services/blob.h"
#include "services/demo_ads.h"
#include "services/demo_consent.h"
#include "services/links.h"
#include "services/settings_store.h"
#include "keyboard_cursor.h"
#include "app_view.h"
#include "sound_output.h"
#include "turn.h"

class GameScreen;

namespace app {

class DemoOverlay;
class KeyboardFocus;
class Presenter;
struct FocusStop;

// Makes an SDK for one app: its answers go to `events`, delivered at the start of a frame;
// `now` is the game's clock, the one those deliveries are timed on. Shared, so a front end may
// keep one SDK across the apps it makes (a test host's scripted network, across restarts).
using AdsFactory = std::function<std::shared_ptr<ads::AdsSdk>(EventQueue& events, std::function<double()> now)>;
using ConsentFactory =
    std::function<std::shared_ptr<consent::ConsentSdk>(EventQueue& events, std::function<double()> now)>;

// What a front end hands the app: the few things only a platform can do.
struct Platform {
  services::Blob& settings;       // the stored settings' text
  services::Blob& consentAnswer;  // the consent dialog's remembered answer
  SoundOutput& sound;
  Log& log;  // the game's own log lines
  // Hands a link the link check let through to the system; false when that failed.
  std::function<bool(const std::string& url)> openLink;
  // Lines for the player's terminal or the browser's console.
  std::function<void(const std::string& line)> report;
  // The advertising and consent SDKs. None given: the offline demo network and the demo
  // consent dialog (over `consentAnswer`), which the app draws and routes input to itself.
  AdsFactory makeAds = nullptr;
  ConsentFactory makeConsent = nullptr;
  // The random source; none given: the app's own, seeded from the config.
  Random* random = nullptr;
};

struct Config {
  std::optional<std::uint64_t> seed;  // none: the front end's own entropy in `entropy`
  std::uint64_t entropy = 1;
  services::AdsMode ads = services::AdsMode::Fill;
  services::ConsentMode consent = services::ConsentMode::Ask;
  int introStyle = 0;  // 0: chosen at random for each board
  bool reducedMotion = false;  // the player asked for less motion
};

// Keys the game understands, whatever the keyboard or remote (their names: kKeyNames).
using Key = ::Key;

// Safe-area insets in surface pixels (notches, rounded corners, system bars).
struct Insets {
  int left = 0, top = 0, right = 0, bottom = 0;
};

class GameApp {
 public:
  GameApp(Platform platform, const Config& config);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // The drawing surface in device pixels; the canvas covers it whole and the layout fits
  // itself to its shape and safe area. `pixelRatio` is device pixels per layout point; insets
  // are in device pixels. Redraws everything.
  void SetSurface(int widthPx, int heightPx, float pixelRatio = 1, Insets safeArea = {});

  // Starts the screen and runs its first frame; `now` is the front end's clock in seconds,
  // the one every later call's `now` is on.
  void Start(double now);

  // Pointers, per finger id (any id from 0: the keyboard's Space has one of its own), in
  // surface pixels. An open advert or dialog takes them first.
  void PointerDown(int finger, Vec2 px);
  void PointerMove(int finger, Vec2 px);
  void PointerUp(int finger, Vec2 px);
  void PointerCancel(int finger);
  void CancelAllPointers();
  // The mouse moved, held or not: the keyboard's cursor hides unless Space holds it.
  void MouseMoved();
  // Keys; `repeat` for the platform's auto-repeat. Back is the Escape or back key.
  void KeyDown(Key key, bool repeat = false);
  void KeyUp(Key key);
  // A phone's back gesture: closes what is open as the back key does (an overlay first, then
  // the panels). With nothing open it does nothing and says so (false): at the game's root the
  // platform's back leaves, as it does in any other app.
  bool SystemBack();

  // Lifecycle. Focus lost and paused (hidden, backgrounded) cancel every touch and commit
  // the store; resumed redraws everything. Quit asks the front end to end.
  void FocusLost();
  void Paused();
  void Resumed();
  void Quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }
  // The front end lost what it had drawn (a reset device, a new back buffer).
  void SurfaceLost();
  // The system could not open a link the game handed it, after the call returned (a desktop
  // with no handler for it): the game says so, in the next frame.
  void LinkFailed();
  // The platform's storage refused a commit after the call returned (the page's database):
  // the store says it is not saving, shows the notice and retries at its own pace.
  void StoreRefused();
  // The storage may not be written for now (no data folder, another copy owns it): the store
  // keeps its values in memory and says why.
  void HoldStore(const std::string& why);

  // One turn of the front end's loop: runs a frame when one is due, draws what changed through
  // the target's painter and has it presented, commits what the frame wrote once it is on
  // screen, and says when the next turn has work. A frame asked for (RequestFrame) is drawn
  // whether or not anything changed.
  TurnResult Turn(double now, FrameTarget& target, TurnObserver* observer = nullptr);

  // When the next turn has work, on the same clock: 0 for at once, infinity for "only input"
  // (what the last Turn handed back, unless events came since).
  double NextWake() const;
  // The next turn runs a frame and draws it even when nothing is due (a screenshot of the
  // present state).
  void RequestFrame() { frameRequested_ = drawRequested_ = true; }
  // The player asked for less motion: animations jump to their end; no timing changes.
  void SetReducedMotion(bool on);

  // Draws everything, changing no state (the front end's redraw check).
  void DrawWhole(draw::Painter& painter);
  // Draws every element, hidden panels too, through `painter` (which should paint nothing):
  // for a painter that makes its texts and shapes ahead of the frame that first shows them.
  void DrawEveryElement(draw::Painter& painter);

  // Commits the store now (the page is hiding, the program ends); true when nothing is left
  // uncommitted.
  bool Flush();

  // What tests and the measuring mode read of the app.
  const AppView& view() const { return view_; }
  // The game itself and its store, for the test host's tests of their parts (which set up
  // states and write values as the game would); no front end calls them.
  GameScreen& screen() { return *screen_; }
  services::WriteBehindStore& store() { return store_; }

 private:
  friend class AppView;
  friend class ScreenMirror;  // the screen reader's tree: the same reads, kept on each change

  // Canvas units to surface pixels, for the front end's painter (the canvas starts at the
  // surface's corner).
  float cameraScale() const { return cameraScale_; }
  // Device pixels per layout point, as the front end last said.
  float pixelRatio() const { return pixelRatio_; }
  // When the game next needs a frame of its own accord (the last frame's time while it
  // animates; infinity when nothing is scheduled).
  double NextFrameDue() const;
  // The demo services, where the app made them (null where the front end gave its own SDK),
  // and what they put over the game (nothing without them).
  services::DemoAdNetwork* demoAds() const { return demoAds_; }
  services::DemoConsent* demoConsent() const { return demoConsent_; }
  const DemoOverlay& overlay() const { return *overlay_; }
  // Game code that input sets off outside a frame (a key, an accessible mirror's activation)
  // runs at the start of the next frame, on that frame's clock.
  void RunInNextFrame(std::function<void()> action);
  // Where a front end's own focus went (a page's focused node): the ring is drawn there, on
  // the grid at a cell (1-based column and row) when `stop` is the grid. False when `stop`
  // cannot be focused now.
  bool ShowFocusAt(const FocusStop& stop, int column = 0, int row = 0);
  const services::WriteBehindStore& store() const { return store_; }
  const KeyboardCursor& cursor() const { return cursor_; }
  std::vector<FocusStop> FocusStops() const;
  FocusStop focus() const;
  double framePeriod() const;
  // The turn's parts. Runs a frame when one is due (a period after the last while something
  // moves, a quarter period after input, or at the next timer), commits the store when due and
  // lets the sound stop when quiet; true when a frame ran.
  bool Tick(double now);
  // Whether anything drawn has changed since the last Draw.
  bool NeedsDraw() const;
  // Draws what changed (or everything) through `painter` and says which boxes changed.
  const DrawnFrame& Draw(draw::Painter& painter);

  class Metrics : public ScreenMetrics {
   public:
    int width() const override { return pixels; }
    int safeAreaWidth() const override { return safePixels; }
    int pixels = int(kCanvasWidth);
    int safePixels = int(kCanvasWidth);
  };
  // The overlays' design point under a surface pixel: they sit where the fit puts the panels.
  Vec2 OverlayPoint(Vec2 px) const;
  void Back();
  void MoveFocus(int by);
  void PressFocused(const FocusStop& stop);
  Vec2 CursorPixels() const;

  Platform platform_;
  double now_ = 0;
  Session session_;  // lives as long as the program: the app
  EventQueue events_;  // the SDKs' answers, delivered by the runtime
  services::WriteBehindStore store_;
  SeededRandom random_;
  services::CheckedLinks system_;
  Metrics metrics_;
  // The SDKs outlive the screen, whose advert controller holds their adverts and views.
  std::shared_ptr<ads::AdsSdk> ads_;
  std::shared_ptr<consent::ConsentSdk> consent_;
  services::DemoAdNetwork* demoAds_ = nullptr;
  services::DemoConsent* demoConsent_ = nullptr;
  std::unique_ptr<DemoOverlay> overlay_;
  std::unique_ptr<GameScreen> screen_;
  KeyboardCursor cursor_;
  std::unique_ptr<KeyboardFocus> focus_;
  std::unique_ptr<Presenter> presenter_;

  int surfaceW_ = int(kCanvasWidth), surfaceH_ = int(kCanvasHeight);
  Insets insets_{};
  float cameraScale_ = 1;
  float pixelRatio_ = 1;

  double lastStep_ = 0;
  bool inputArrived_ = false;
  bool frameRequested_ = false;
  bool drawRequested_ = false;
  bool quit_ = false;
  AppView view_{*this};
};

}  // namespace app
