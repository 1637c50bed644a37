// The browser front end of the shared app: the page calls in for input, size changes,
// visibility and frames; a frame runs only when the app says one is due (something moves,
// input arrived, a timer is up), draws only what changed, and tells the page when the next
// is wanted. Nothing runs while the screen is still.
#include <emscripten/emscripten.h>

#include <cmath>
#include <memory>

#include "app/game_app.h"
#include "canvas_painter.h"
#include "indexeddb_blob.h"
#include "js_bridge.h"
#include "mirror_bridge.h"
#include "web_audio.h"
#ifdef WORDSEARCH_WEB_GPT
#include "page_adverts.h"
// The page's ad server and consent platform in place of the demo network and dialog.
#define WS_ADVERTS(platform) adverts_.Use(platform)
#define WS_PLACE_ADVERTS() adverts_.Place(app_)
#else
#define WS_ADVERTS(platform) platform
#define WS_PLACE_ADVERTS()
#endif

namespace web {
namespace {

double Seconds() { return ws_now_ms() / 1000.0; }

class ConsoleLog : public Log {
 public:
  void Info(const std::string& line) override { ws_log(line.c_str(), 0); }
  void Error(const std::string& line) override { ws_log(line.c_str(), 1); }
};

bool reducedMotion = false;  // asked for before the game starts, so the first board obeys it

class WebGame {
 public:
  explicit WebGame(unsigned entropy)
      : app_(WS_ADVERTS((app::Platform{settings_, consent_, audio_, log_,
                                       [](const std::string& url) {
                                         ws_open_url(url.c_str());
                                         return true;
                                       },
                                       [](const std::string& line) { ws_log(line.c_str(), 0); }})),
             Config(entropy)) {
    if (!IndexedDbBlob::Available()) ws_notice("This browser is not keeping data for this page: progress will not be saved.");
  }

  void Start() { app_.Start(Seconds()); }

  void Resize(int width, int height, float dpr, app::Insets safe) {
    app_.SetSurface(width, height, dpr, safe);
    const ScreenFit& f = app_.view().fit();
    ws_fit(f.topBar.x, f.topBar.y, f.play.x, f.play.y, f.panels.x, f.panels.y, f.canvas.x, f.canvas.y, f.side.x, f.side.y);
    WS_PLACE_ADVERTS();
  }

  // The app's turn, then the mirror; the milliseconds until the next turn is wanted (0: the
  // next display frame; -1: none until input).
  double Frame(double nowMs) {
    const double now = nowMs / 1000.0;
    const double wake = app_.Turn(now, canvas_).nextWake;
    PublishMirror(mirror_);
    if (std::isinf(wake)) return -1;
    // Frames come once a display refresh: anything due before the next one takes it.
    return wake - now <= app_.view().framePeriod() ? 0 : (wake - now) * 1000.0;
  }

  void Pointer(int phase, int finger, Vec2 px) {
    switch (phase) {
      case 0: app_.PointerDown(finger, px); break;
      case 1: app_.PointerMove(finger, px); break;
      case 2: app_.PointerUp(finger, px); break;
      default: app_.PointerCancel(finger); break;
    }
  }
  void Back() { app_.KeyDown(app::Key::Back); }
  bool SystemBack() { return app_.SystemBack(); }
  // A key of a computer's keyboard: 0-3 the arrows (left, right, up, down), 4 Space, 5 Tab,
  // 6 Shift-Tab, 7 Enter.
  void Key(int key, bool down, bool repeat) {
    static constexpr app::Key kKeys[] = {app::Key::Left, app::Key::Right,    app::Key::Up,   app::Key::Down,
                                         app::Key::Press, app::Key::Next, app::Key::Previous, app::Key::Activate};
    if (key < 0 || key > 7) return;
    if (down) {
      app_.KeyDown(kKeys[key], repeat);
    } else {
      app_.KeyUp(kKeys[key]);
    }
  }
  void Hidden() { app_.Paused(); }
  void Shown() { app_.Resumed(); }
  int MakeClipPart(int index, int rate, int samples) { return audio_.MakeClipPart(index, rate, samples); }
  // The page's mirror: a click on node `id`, and the player's motion preference.
  bool Activate(const char* id) { return mirror_.Activate(id); }
  // The page's focus moved to node `id`: the canvas's ring follows it.
  void Focused(const char* id) { mirror_.Focused(id); }
  void ReducedMotion(bool on) { app_.SetReducedMotion(on); }
  int TweensBetween() { return app_.view().tweensBetween(); }
  void StoreRefused() { app_.StoreRefused(); }

 private:
  static app::Config Config(unsigned entropy) {
    app::Config c;
    c.entropy = entropy;
    c.reducedMotion = reducedMotion;
    return c;
  }

  IndexedDbBlob settings_{"settings"}, consent_{"consent"};
#ifdef WORDSEARCH_WEB_GPT
  PageAdverts adverts_;
#endif
  WebAudio audio_;
  ConsoleLog log_;
  app::GameApp app_;
  // The page's canvas: drawn through the painter, whose batch goes to the page at once.
  class Canvas : public app::FrameTarget {
   public:
    draw::Painter& BeginFrame() override { return painter; }
    void Present(const app::DrawnFrame&) override { painter.Flush(); }
    CanvasPainter painter;
  } canvas_;
  app::ScreenMirror mirror_{app_};
};

std::unique_ptr<WebGame> game;

}  // namespace
}  // namespace web

extern "C" {
EMSCRIPTEN_KEEPALIVE void ws_start(unsigned entropy, int width, int height, float dpr, int left, int top, int right,
                                   int bottom) {
  web::game = std::make_unique<web::WebGame>(entropy);
  web::game->Resize(width, height, dpr, {left, top, right, bottom});
  web::game->Start();
}
EMSCRIPTEN_KEEPALIVE void ws_resize(int width, int height, float dpr, int left, int top, int right, int bottom) {
  web::game->Resize(width, height, dpr, {left, top, right, bottom});
}
EMSCRIPTEN_KEEPALIVE double ws_frame(double nowMs) { return web::game->Frame(nowMs); }
EMSCRIPTEN_KEEPALIVE void ws_pointer(int phase, int finger, float x, float y) { web::game->Pointer(phase, finger, {x, y}); }
EMSCRIPTEN_KEEPALIVE void ws_back() { web::game->Back(); }
// The back gesture: 1 when it closed something, 0 at the game's root.
EMSCRIPTEN_KEEPALIVE int ws_system_back() { return web::game->SystemBack() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void ws_key(int key, int down, int repeat) { web::game->Key(key, down != 0, repeat != 0); }
EMSCRIPTEN_KEEPALIVE void ws_hidden() { web::game->Hidden(); }
EMSCRIPTEN_KEEPALIVE void ws_shown() { web::game->Shown(); }
// 0: no clip `index`; 1: more of it to make; 2: the page has it.
EMSCRIPTEN_KEEPALIVE int ws_make_clip_part(int index, int rate, int samples) {
  return web::game->MakeClipPart(index, rate, samples);
}
EMSCRIPTEN_KEEPALIVE int ws_activate(const char* id) { return web::game->Activate(id) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE void ws_focused(const char* id) { web::game->Focused(id); }
EMSCRIPTEN_KEEPALIVE void ws_reduced_motion(int on) {
  web::reducedMotion = on != 0;
  if (web::game) web::game->ReducedMotion(web::reducedMotion);
}
EMSCRIPTEN_KEEPALIVE int ws_tweens_between() { return web::game->TweensBetween(); }
EMSCRIPTEN_KEEPALIVE void ws_store_refused() {
  if (web::game) web::game->StoreRefused();
}
}
