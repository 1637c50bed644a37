// Window, events, frame loop and drawing of the desktop game.
#include "desktop_app.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <random>

#include "../../app/keyboard_cursor.h"
#include "../../draw/overlays.h"
#include "../../engine/seeded_random.h"
#include "../../layout/game_screen.h"
#include "../../services/links.h"
#include "bench_driver.h"
#include "file_settings_store.h"
#include "late_libraries.h"
#include "mixer_audio.h"
#include "sdl_input.h"
#include "sdl_painter.h"

namespace desktop {
namespace {

using app::KeyboardCursor;
using services::DemoAdNetwork;
using services::DemoConsent;

constexpr double kInf = std::numeric_limits<double>::infinity();
// Finger ids of the engine's touches: the mouse is the primary finger, the keyboard's Space
// a finger of its own, touch-screen fingers after them.
constexpr int kMouseFinger = 0;
constexpr int kKeyboardFinger = 1;
constexpr int kFirstTouchFinger = 16;

void Say(const std::string& line) { std::fprintf(stderr, "wordsearch: %s\n", line.c_str()); }

class StderrLog : public Log {
 public:
  void Info(const std::string& line) override { std::fprintf(stderr, "info: %s\n", line.c_str()); }
  void Error(const std::string& line) override { std::fprintf(stderr, "error: %s\n", line.c_str()); }
};

// The canvas is the game's screen: its width in output pixels.
class CanvasMetrics : public ScreenMetrics {
 public:
  int width() const override { return pixels; }
  int safeAreaWidth() const override { return pixels; }
  int pixels = int(kCanvasWidth);
};

double Seconds() { return LoopSeconds(); }

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Whether the machine has a GPU render node. Without one, the accelerated renderers are Mesa's
// software rasteriser behind OpenGL, which costs tens of milliseconds to load at start-up.
bool HasRenderNode() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
}

struct SdlLibraries {
  bool video = false, ttf = false;
  ~SdlLibraries() {
    if (ttf) TTF_Quit();
    SDL_Quit();
  }
};

class Game {
 public:
  Game(const Options& options, SDL_Window* window, SDL_Renderer* renderer, const std::string& dataDir,
       const std::vector<Command>* benchScript);
  ~Game() {
    if (target_ != nullptr) SDL_DestroyTexture(target_);
  }
  int Run();

 private:
  void HandleEvent(const SDL_Event& ev);
  void PointerDown(int finger, Vec2 px);
  void PointerMove(int finger, Vec2 px);
  void PointerUp(int finger, Vec2 px);
  void CancelAllFingers();
  bool OverlayOpen() const { return consent_.formOpen() || ads_.fullScreen().kind != DemoAdNetwork::FullScreenKind::None; }
  // The overlay control under a canvas point: 1 accept, 2 decline, 3 close the advert.
  int OverlayControlAt(Vec2 canvas) const;
  void PressOverlay(int control);
  void KeyDown(const SDL_KeyboardEvent& key);
  void KeyUp(const SDL_KeyboardEvent& key);
  Vec2 CursorPixels() const;
  void UpdateCamera();
  void Render(const std::string& capturePath);
  bool EnsureTarget();
  // Whether the background covers the whole canvas with opaque paint, so nothing under it
  // needs clearing first.
  bool CanvasCovered() const;
  unsigned long OverlayState() const;
  void DrawWhole();
  void DrawChanged();
  void CheckAgainstWhole();
  void CheckWindow();
  SDL_Rect ToOutputPixels(Rect canvas) const;
  bool SaveFrame(const std::string& path);
  unsigned long DrawState() const;
  void StartBench();
  // When the game next needs a frame of its own accord, on the loop's clock.
  double NextActivity(double lastStep) const;

  const Options& options_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  double started_ = Seconds();
  Disk disk_;
  EventQueue events_;
  FileSettingsStore store_;
  FileBlob consentBlob_;
  SeededRandom random_;
  StderrLog log_;
  services::CheckedLinks system_;
  CanvasMetrics metrics_;
  DemoAdNetwork ads_;
  DemoConsent consent_;
  MixerAudio audio_;
  std::unique_ptr<GameScreen> screen_;
  SdlPainter painter_;
  draw::ScenePainter scenePainter_;
  KeyboardCursor cursor_;
  std::map<SDL_FingerID, int> touchFingers_;
  std::map<int, int> overlayPress_;  // finger to the overlay control it went down on
  float cameraScale_ = 1;
  Vec2 cameraOffset_{};
  bool quit_ = false;
  bool redraw_ = true;
  unsigned long drawnState_ = 0;
  // The offscreen frame the window is copied from, and what is drawn in it; unused where the
  // renderer draws straight into the window's own image.
  SDL_Texture* target_ = nullptr;
  int targetW_ = 0, targetH_ = 0;
  bool targetValid_ = false;
  std::vector<draw::Footprint> survey_, drawnSurvey_;
  draw::DirtyRegion dirty_;
  unsigned long drawnOverlays_ = 0;
  long wholeFrames_ = 0, partialFrames_ = 0, mismatchedFrames_ = 0;
  bool checkRedraw_ = false;
  // SDL's software renderer draws into the window's image, which keeps its content after a
  // present: frames are drawn there directly and only the changed boxes are sent to X.
  bool direct_ = false;
  std::vector<SDL_Rect> sent_;  // the boxes of a frame drawn in parts, in output pixels
  bool inputArrived_ = false;  // a pointer or key event since the last frame
  const std::vector<Command>* benchScript_;
  std::unique_ptr<BenchDriver> bench_;
};

Game::Game(const Options& options, SDL_Window* window, SDL_Renderer* renderer, const std::string& dataDir,
           const std::vector<Command>* benchScript)
    : options_(options),
      window_(window),
      renderer_(renderer),
      store_((std::filesystem::path(dataDir) / "settings.txt").string(), disk_, Seconds, Say),
      consentBlob_((std::filesystem::path(dataDir) / "consent.txt").string(), disk_),
      random_(options.seed ? *options.seed : std::random_device{}()),
      system_([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }, Say),
      ads_(events_, [this] { return screen_ ? screen_->runtime().clock().time() : 0.0; }, options.ads),
      consent_(events_, [this] { return screen_ ? screen_->runtime().clock().time() : 0.0; },
               consentBlob_, options.consent, Say),
      painter_(renderer, FindFont()),
      scenePainter_(painter_),
      checkRedraw_(options.checkRedraw),
      benchScript_(benchScript) {
  audio_.clock = &Seconds;
  SDL_RendererInfo info{};
  direct_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr && std::string(info.name) == "software";
  UpdateCamera();
  screen_ = std::make_unique<GameScreen>(HostServices{random_, store_, metrics_, log_, system_, ads_, consent_}, audio_);
  if (options.introStyle != 0) screen_->gamePlay().ForceIntroStyle(options.introStyle);
  Runtime& rt = screen_->runtime();
  // SDK results reach the game at the start of a frame, never inside the call that asked.
  rt.beforeFrame = [this] { events_.Deliver(screen_->runtime().clock().time()); };
  scenePainter_.drawAdSlot = [this](const Element& slot, Rect where) {
    if (&slot == screen_->adSlot("banner") && ads_.bannerShowing()) draw::DrawBannerAdvert(scenePainter_, painter_, where);
    if (&slot == screen_->adSlot("rect") && ads_.rectShowing()) draw::DrawRectAdvert(scenePainter_, painter_, where);
  };
}

void Game::UpdateCamera() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  cameraScale_ = std::min(float(w) / kCanvasWidth, float(h) / kCanvasHeight);
  cameraOffset_ = {(float(w) - kCanvasWidth * cameraScale_) / 2, (float(h) - kCanvasHeight * cameraScale_) / 2};
  painter_.SetCamera(cameraScale_, cameraOffset_);
  scenePainter_.ForgetMeasures();
  metrics_.pixels = int(std::lround(kCanvasWidth * cameraScale_));
  // The canvas stands for a phone 360 units wide.
  ads_.deviceScale = float(metrics_.pixels) / 360.0f;
  if (screen_) screen_->runtime().scene().SetCamera(cameraScale_, cameraOffset_);
  redraw_ = true;
}

unsigned long Game::DrawState() const {
  // Anything drawn that may change: the tree, the adverts, the dialog, the cursor.
  return screen_->runtime().scene().changes() * 31 + ads_.version() * 17 + consent_.version() * 7;
}

int Game::OverlayControlAt(Vec2 c) const {
  if (consent_.formOpen()) {
    if (DemoConsent::AcceptButton().Contains(c)) return 1;
    if (DemoConsent::DeclineButton().Contains(c)) return 2;
    return 0;
  }
  if (ads_.fullScreen().closable && DemoAdNetwork::CloseButton().Contains(c)) return 3;
  return 0;
}

void Game::PressOverlay(int control) {
  if (control == 1) consent_.Choose(true);
  if (control == 2) consent_.Choose(false);
  if (control == 3) ads_.Close();
}

// Every pointer, whatever its source, comes through these three: an open advert or dialog
// takes it, like a real one on top of the game; otherwise the engine's touches do.
void Game::PointerDown(int finger, Vec2 px) {
  if (OverlayOpen()) {
    overlayPress_[finger] = OverlayControlAt(screen_->runtime().scene().ScreenToWorld(px));
    return;
  }
  screen_->runtime().input().FingerDown(finger, px);
}

void Game::PointerMove(int finger, Vec2 px) { screen_->runtime().input().FingerMove(finger, px); }

void Game::PointerUp(int finger, Vec2 px) {
  auto it = overlayPress_.find(finger);
  if (it != overlayPress_.end()) {
    const int control = it->second;
    overlayPress_.erase(it);
    if (control != 0 && OverlayControlAt(screen_->runtime().scene().ScreenToWorld(px)) == control) PressOverlay(control);
    return;
  }
  screen_->runtime().input().FingerMove(finger, px);
  screen_->runtime().input().FingerUp(finger);
}

void Game::CancelAllFingers() {
  TouchInput& in = screen_->runtime().input();
  for (int id : {kMouseFinger, kKeyboardFinger}) in.FingerCancel(id);
  for (const auto& [sdlId, id] : touchFingers_) in.FingerCancel(id);
  touchFingers_.clear();
  overlayPress_.clear();
  cursor_.held = false;
}

Vec2 Game::CursorPixels() const {
  const Element* board = screen_->root().Child("board");
  return screen_->runtime().scene().WorldToScreen(cursor_.CellBox(*board).Center());
}

void Game::KeyDown(const SDL_KeyboardEvent& key) {
  const SDL_Keycode k = key.keysym.sym;
  if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
    screen_->gamePlay().EscapeButton();
    return;
  }
  int dx = 0, dy = 0;
  if (k == SDLK_LEFT) dx = -1;
  if (k == SDLK_RIGHT) dx = 1;
  if (k == SDLK_UP) dy = -1;
  if (k == SDLK_DOWN) dy = 1;
  if (dx != 0 || dy != 0) {
    cursor_.visible = true;
    if (cursor_.Move(dx, dy) && cursor_.held) PointerMove(kKeyboardFinger, CursorPixels());
    redraw_ = true;
    return;
  }
  if (k == SDLK_SPACE && key.repeat == 0 && !cursor_.held) {
    cursor_.visible = true;
    cursor_.held = true;
    PointerDown(kKeyboardFinger, CursorPixels());
    redraw_ = true;
  }
}

void Game::KeyUp(const SDL_KeyboardEvent& key) {
  if (key.keysym.sym == SDLK_SPACE && cursor_.held) {
    cursor_.held = false;
    PointerUp(kKeyboardFinger, CursorPixels());
    redraw_ = true;
  }
}

void Game::HandleEvent(const SDL_Event& ev) {
  if (IsGameInput(ev)) {
    inputArrived_ = true;
    if (bench_) bench_->InputTaken(Seconds());
  }
  // Mouse positions are in window points; the canvas is drawn in output pixels.
  auto pointsToPixels = [this](int x, int y) {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return Vec2{float(x) * float(ow) / float(ww), float(y) * float(oh) / float(wh)};
  };
  switch (ev.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      targetValid_ = false;  // the offscreen frame's content is lost
      redraw_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      CancelAllFingers();
      store_.Flush();
      break;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          CancelAllFingers();
          store_.Flush();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          UpdateCamera();
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          redraw_ = true;
          break;
        default:
          break;  // moves, focus gained, the pointer entering or leaving: nothing to draw
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Touch screens report their own finger events; their mouse copies are ignored.
      if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
        PointerDown(kMouseFinger, pointsToPixels(ev.button.x, ev.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
      if (cursor_.visible && !cursor_.held) {
        cursor_.visible = false;
        redraw_ = true;
      }
      if ((ev.motion.state & SDL_BUTTON_LMASK) != 0) PointerMove(kMouseFinger, pointsToPixels(ev.motion.x, ev.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
        PointerUp(kMouseFinger, pointsToPixels(ev.button.x, ev.button.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int ow = 1, oh = 1;
      SDL_GetRendererOutputSize(renderer_, &ow, &oh);
      const Vec2 px{ev.tfinger.x * float(ow), ev.tfinger.y * float(oh)};
      if (ev.type == SDL_FINGERDOWN) {
        int id = kFirstTouchFinger;
        while (std::any_of(touchFingers_.begin(), touchFingers_.end(), [&](const auto& f) { return f.second == id; })) ++id;
        touchFingers_[ev.tfinger.fingerId] = id;
        PointerDown(id, px);
        break;
      }
      auto it = touchFingers_.find(ev.tfinger.fingerId);
      if (it == touchFingers_.end()) break;
      if (ev.type == SDL_FINGERMOTION) {
        PointerMove(it->second, px);
      } else {
        PointerUp(it->second, px);
        touchFingers_.erase(it);
      }
      break;
    }
    case SDL_KEYDOWN:
      KeyDown(ev.key);
      break;
    case SDL_KEYUP:
      KeyUp(ev.key);
      break;
    default:
      break;
  }
}

bool Game::EnsureTarget() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (target_ != nullptr && w == targetW_ && h == targetH_) return true;
  if (target_ != nullptr) SDL_DestroyTexture(target_);
  // The window's own format where the renderer takes it, so the copy to the window is a
  // straight copy of rows.
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  SDL_RendererInfo info{};
  const Uint32 windowFormat = SDL_GetWindowPixelFormat(window_);
  if (SDL_GetRendererInfo(renderer_, &info) == 0)
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
      if (info.texture_formats[i] == windowFormat) format = windowFormat;
  target_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
  targetW_ = w;
  targetH_ = h;
  if (target_ == nullptr) {
    Say(std::string("no offscreen frame, drawing every frame whole: ") + SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
  return true;
}

bool Game::CanvasCovered() const {
  const Element* bg = screen_->root().Child("background");
  if (bg == nullptr || !bg->IsShownInHierarchy() || bg->kind() != ElementKind::Image) return false;
  const Rect r = bg->CanvasRect();
  if (r.x > 0 || r.y > 0 || r.x + r.w < kCanvasWidth || r.y + r.h < kCanvasHeight || bg->scale().x != 1 || bg->scale().y != 1)
    return false;
  if (const Picture* pic = bg->picture()) return pic->top.a >= 1 && pic->bottom.a >= 1;
  return bg->fill().a >= 1;
}

unsigned long Game::OverlayState() const {
  // The host's own drawing over the tree: adverts, the dialog, the focus ring.
  const Element* board = screen_->root().Child("board");
  const bool ring = cursor_.visible && board != nullptr && board->IsShownInHierarchy();
  return ads_.version() * 17 + consent_.version() * 7 + (ring ? 3 : 0);
}

void Game::DrawWhole() {
  // Only the bars beside the canvas, when the background paints all of it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 6, 9, 16, 255);
  const SDL_Rect canvasPx = ToOutputPixels({0, 0, kCanvasWidth, kCanvasHeight});
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  if (!CanvasCovered()) {
    SDL_RenderClear(renderer_);
  } else {
    const SDL_Rect bars[4] = {{0, 0, ow, canvasPx.y}, {0, canvasPx.y + canvasPx.h, ow, oh - canvasPx.y - canvasPx.h},
                              {0, canvasPx.y, canvasPx.x, canvasPx.h},
                              {canvasPx.x + canvasPx.w, canvasPx.y, ow - canvasPx.x - canvasPx.w, canvasPx.h}};
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const Rect canvas{0, 0, kCanvasWidth, kCanvasHeight};
  painter_.Clip(&canvas);
  scenePainter_.Draw(screen_->root());
  const Element* board = screen_->root().Child("board");
  if (cursor_.visible && board != nullptr && board->IsShownInHierarchy())
    draw::DrawFocusRing(painter_, cursor_.CellBox(*board), cursor_.held);
  draw::DrawFullScreenAdvert(scenePainter_, painter_, ads_.fullScreen());
  if (consent_.formOpen()) draw::DrawConsentDialog(scenePainter_, painter_);
  painter_.Clip(nullptr);
}

SDL_Rect Game::ToOutputPixels(Rect r) const {
  // Out to whole output pixels, inside the canvas.
  const int x0 = int(std::floor(std::max(r.x, 0.0f) * cameraScale_ + cameraOffset_.x));
  const int y0 = int(std::floor(std::max(r.y, 0.0f) * cameraScale_ + cameraOffset_.y));
  const int x1 = int(std::ceil(std::min(r.x + r.w, kCanvasWidth) * cameraScale_ + cameraOffset_.x));
  const int y1 = int(std::ceil(std::min(r.y + r.h, kCanvasHeight) * cameraScale_ + cameraOffset_.y));
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

void Game::DrawChanged() {
  const bool covered = CanvasCovered();
  for (Rect r : dirty_) {
    // The clip and the background cover the same whole pixels; `px` is the box in canvas units.
    const SDL_Rect o = ToOutputPixels(r);
    if (o.w <= 0 || o.h <= 0) continue;
    const Rect px{(float(o.x) - cameraOffset_.x) / cameraScale_, (float(o.y) - cameraOffset_.y) / cameraScale_,
                  float(o.w) / cameraScale_, float(o.h) / cameraScale_};
    SDL_RenderSetClipRect(renderer_, &o);
    if (!covered) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 6, 9, 16, 255);
      SDL_RenderFillRect(renderer_, &o);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    // Everything that may touch a pixel of the clip is drawn again, in order.
    const float slack = 2 / cameraScale_;
    scenePainter_.Draw({px.x - slack, px.y - slack, px.w + 2 * slack, px.h + 2 * slack}, survey_);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Game::Render(const std::string& capturePath) {
  // Only what changed is drawn again: straight into the window where its image keeps what was
  // drawn (only those boxes then go to the display), else into the offscreen frame, which then
  // goes to the window whole. The first frame, a new size and the host's overlays draw
  // everything. A screenshot saves what is presented, drawn in parts or not.
  scenePainter_.Survey(screen_->root(), survey_);
  const bool overlaysOpen = OverlayState() != drawnOverlays_ || OverlayOpen();
  const bool haveTarget = !direct_ && EnsureTarget();
  bool whole = redraw_ || overlaysOpen || (!direct_ && (!haveTarget || !targetValid_));
  if (!whole && !Changes(drawnSurvey_, survey_, dirty_)) whole = true;
  if (haveTarget) SDL_SetRenderTarget(renderer_, target_);
  if (whole) {
    DrawWhole();
  } else {
    DrawChanged();
  }
  ++(whole ? wholeFrames_ : partialFrames_);
  if (!whole && checkRedraw_ && (direct_ || haveTarget)) CheckAgainstWhole();
  if (haveTarget) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    if (!whole && checkRedraw_) CheckWindow();
    targetValid_ = true;
  }
  // The back buffer is read before it is presented: afterwards its content is undefined.
  if (!capturePath.empty() && !SaveFrame(capturePath)) quit_ = true;
  if (direct_ && !whole) {
    // What the renderer drew is in the window's image already; X is sent the changed boxes.
    sent_.clear();
    for (Rect r : dirty_) {
      const SDL_Rect px = ToOutputPixels(r);
      if (px.w > 0 && px.h > 0) sent_.push_back(px);
    }
    SDL_RenderFlush(renderer_);
    if (!sent_.empty()) SDL_UpdateWindowSurfaceRects(window_, sent_.data(), int(sent_.size()));
  } else {
    SDL_RenderPresent(renderer_);
  }
  if (bench_) bench_->Presented(Seconds());
  drawnState_ = DrawState();
  drawnOverlays_ = OverlayState();
  std::swap(drawnSurvey_, survey_);
  redraw_ = false;
}

void Game::CheckWindow() {
  // Debugging aid: the window must show the offscreen frame, pixel for pixel.
  const int w = targetW_, h = targetH_;
  std::vector<Uint32> shown(std::size_t(w) * std::size_t(h)), frame(shown.size());
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), w * 4);
  SDL_SetRenderTarget(renderer_, target_);
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, frame.data(), w * 4);
  SDL_SetRenderTarget(renderer_, nullptr);
  long differ = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) differ += (shown[i] & 0xffffff) != (frame[i] & 0xffffff);
  if (differ == 0) return;
  ++mismatchedFrames_;
  std::fprintf(stderr, "redraw check: frame %ld in the window differs from the offscreen frame in %ld pixels\n",
               partialFrames_, differ);
}

void Game::CheckAgainstWhole() {
  // Debugging aid: the frame drawn in parts must equal the frame drawn whole, pixel for pixel.
  int w = targetW_, h = targetH_;
  if (direct_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  std::vector<Uint32> part(std::size_t(w) * std::size_t(h)), all(part.size());
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, part.data(), w * 4);
  SDL_Texture* check = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_SetRenderTarget(renderer_, check);
  DrawWhole();
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, all.data(), w * 4);
  SDL_SetRenderTarget(renderer_, direct_ ? nullptr : target_);
  SDL_DestroyTexture(check);
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  long differ = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((part[std::size_t(y * w + x)] & 0xffffff) != (all[std::size_t(y * w + x)] & 0xffffff)) {
        ++differ;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  if (differ == 0) return;
  ++mismatchedFrames_;
  std::fprintf(stderr, "redraw check: frame %ld differs from a whole redraw in %ld pixels, x %d-%d, y %d-%d\n",
               partialFrames_, differ, x0, x1, y0, y1);
}

bool Game::SaveFrame(const std::string& path) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // RGBA32 is R, G, B, A in memory whatever the byte order: what PNG stores.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (s == nullptr) return false;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
  const bool png = path.size() >= 4 && path.substr(path.size() - 4) == ".png";
  const ImageLibrary* image = png ? Image() : nullptr;
  if (ok && png && image == nullptr) ok = false;
  if (ok) ok = (png ? image->SavePNG(s, path.c_str()) : SDL_SaveBMP(s, path.c_str())) == 0;
  if (!ok) Say("could not save the screenshot " + path + ": " + SDL_GetError());
  SDL_FreeSurface(s);
  return ok;
}

double Game::NextActivity(double lastStep) const {
  Runtime& rt = screen_->runtime();
  if (rt.busyNextFrame()) return lastStep;
  // Game time runs with the steps; its next due moment, in wall-clock seconds.
  return lastStep + (std::min(rt.nextDue(), events_.NextDue()) - rt.clock().time());
}

void Game::StartBench() {
  BenchDriver::Target t;
  t.canvasToWindow = [this](Vec2 canvas) {
    // Canvas to output pixels, then output pixels to window points.
    const Vec2 px = screen_->runtime().scene().WorldToScreen(canvas);
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return Vec2{px.x * float(ww) / float(ow), px.y * float(wh) / float(oh)};
  };
  t.controlCentre = [this](const std::string& name) -> std::optional<Vec2> {
    const Element* e = screen_->control(name);
    if (e == nullptr || !e->IsShownInHierarchy()) return std::nullopt;
    return e->CanvasRect().Center();
  };
  t.framePeriod = [this] { return 1.0 / double(std::max(screen_->runtime().clock().rate(), 1)); };
  t.windowId = SDL_GetWindowID(window_);
  SDL_GetWindowSize(window_, &t.windowWidth, &t.windowHeight);
  bench_ = std::make_unique<BenchDriver>(*benchScript_, std::move(t));
}

int Game::Run() {
  Runtime& rt = screen_->runtime();
  if (benchScript_ != nullptr) StartBench();
  screen_->Boot();
  double lastStep = Seconds();
  // What start-up asked for takes effect with the first frame.
  screen_->Step(1.0 / double(rt.clock().rate()));
  if (bench_) bench_->Stepped();
  const double screenshotAt = options_.screenshot.empty() ? kInf : started_ + options_.screenshotAfter;

  while (!quit_) {
    if (bench_) {
      // A stretch is idle only once the audio device has closed (until then its thread wakes)
      // and the settings are written.
      bench_->Pump(Seconds(), std::min({NextActivity(lastStep), audio_.quietAt(), store_.nextFlushDue()}));
      if (bench_->finished()) break;
    }
    const double period = 1.0 / double(std::max(rt.clock().rate(), 1));
    // A frame is due a period after the last while something moves, else at the next timer.
    const double stepAt = std::max(NextActivity(lastStep), lastStep + period);
    // Input that came too soon after the last frame is taken a quarter period after it, not
    // a whole period.
    const double inputAt = inputArrived_ && rt.input().pendingEvents() ? lastStep + period / 4 : kInf;
    const double wake = redraw_ ? 0.0 : std::min({stepAt, inputAt, store_.nextFlushDue(), screenshotAt, audio_.quietAt(),
                                  bench_ ? bench_->nextWake() : kInf});

    SDL_Event ev;
    bool got;
    if (std::isinf(wake)) {
      got = SDL_WaitEvent(&ev) == 1;  // nothing will change until something happens
    } else {
      const double ms = std::clamp((wake - Seconds()) * 1000.0, 0.0, 60000.0);
      got = SDL_WaitEventTimeout(&ev, int(std::ceil(ms))) == 1;
    }
    const double cpuStart = ThreadCpuSeconds(), wallStart = Seconds();
    const std::uint64_t allocStart = allocationCount.load(std::memory_order_relaxed);
    if (got) {
      HandleEvent(ev);
      while (SDL_PollEvent(&ev) == 1) HandleEvent(ev);
    }

    const double now = Seconds();
    const bool takeShot = now >= screenshotAt;
    // Input is taken in the frame it arrives (no waiting out the rest of a period), but frames
    // run at most four times a period however fast events come.
    const bool inputDue = inputArrived_ && rt.input().pendingEvents() && now >= lastStep + period / 4;
    bool worked = false;
    if (inputDue || (now >= lastStep + period && (now >= NextActivity(lastStep) || takeShot))) {
      screen_->Step(now - lastStep);
      lastStep = now;
      inputArrived_ = false;
      worked = true;
      if (bench_) bench_->Stepped();
    }
    store_.FlushIfDue();
    audio_.PauseWhenQuiet(now);
    if (takeShot) {
      Render(options_.screenshot);
      break;
    }
    if (redraw_ || DrawState() != drawnState_) {
      Render("");
      worked = true;
    }
    if (bench_)
      bench_->Turn(ThreadCpuSeconds() - cpuStart, Seconds() - wallStart,
                   allocationCount.load(std::memory_order_relaxed) - allocStart, worked);
    // Once the first frame is on screen: the sound library is loaded and the clips made, and
    // every panel's texts and shapes are made, so the tap that first shows one waits for none.
    if (!audio_.started()) {
      const double laterCpu = ThreadCpuSeconds();
      audio_.Start();
      painter_.SetMakingOnly(true);
      scenePainter_.DrawEvery(screen_->root());
      painter_.SetMakingOnly(false);
      if (bench_) bench_->AfterFirstPresent(ThreadCpuSeconds() - laterCpu);
    }
  }
  if (bench_) std::printf("%s\n", bench_->Report().c_str());
  if (!store_.Flush()) Say("some settings could not be saved");
  if (checkRedraw_) {
    std::fprintf(stderr, "redraw check: %ld frames drawn whole, %ld in parts, %ld of those differed\n", wholeFrames_,
                 partialFrames_, mismatchedFrames_);
    if (mismatchedFrames_ > 0) return 3;
  }
  return 0;
}

}  // namespace

int RunDesktopGame(const Options& options) {
  std::vector<Command> benchScript;
  if (!options.bench.empty()) {
    std::ifstream in(options.bench);
    try {
      benchScript = ParseBenchScript(in);
    } catch (const ScriptError& e) {
      Say(options.bench + ": line " + std::to_string(e.line) + ": " + e.what());
      return 2;
    }
  }
  SdlLibraries libs;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  auto noDisplay = [](const std::string& why) {
    Say("no display (" + why +
        "). The game needs a graphical session; without one, run it under a virtual display:\n"
        "  xvfb-run -a -s '-screen 0 1080x1920x24' ./play --screenshot shot.png --after 3");
    return 1;
  };
  // Without a desktop session SDL would fall back to drawing nowhere (or grab the console).
  const bool driverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  if (!driverChosen && SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr)
    return noDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
  // The game takes no typed text, so the X input method needs no compose table; reading the
  // locale's (half a megabyte) is the largest part of opening the display. A table the user
  // names is still read.
  if (SDL_getenv("XCOMPOSEFILE") == nullptr) SDL_setenv("XCOMPOSEFILE", "/dev/null", 1);
  // Without a GPU, SDL's own software renderer draws straight into the window's shared-memory
  // image: it starts in well under a millisecond where the OpenGL renderer on Mesa's software
  // rasteriser takes tens (see docs/performance.md). A renderer named in SDL_RENDER_DRIVER wins.
  const char* named = SDL_getenv("SDL_RENDER_DRIVER");
  if (named == nullptr && !HasRenderNode()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  // The software renderer's window image goes straight to the display, not through an OpenGL
  // texture (which would load the rasteriser anyway).
  const char* rendererHint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (rendererHint != nullptr && std::string(rendererHint) == "software" && SDL_getenv("SDL_FRAMEBUFFER_ACCELERATION") == nullptr)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return noDisplay(SDL_GetError());
  libs.video = true;
  if (TTF_Init() != 0) {
    Say(std::string("font library failed: ") + TTF_GetError());
  } else {
    libs.ttf = true;
  }

  std::string dataDir = options.dataDir;
  if (dataDir.empty()) {
    if (char* pref = SDL_GetPrefPath("example", "wordsearch")) {
      dataDir = pref;
      SDL_free(pref);
    } else {
      dataDir = ".";
      Say("no preference folder; keeping settings in the current folder");
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) Say("cannot create " + dataDir + ": " + ec.message());

  int w = options.windowWidth, h = options.windowHeight;
  if (w == 0) {
    SDL_Rect usable{0, 0, 720, 1280};
    SDL_GetDisplayUsableBounds(0, &usable);
    h = std::clamp(int(float(usable.h) * 0.9f), 480, 1280);
    w = h * 9 / 16;
  }
  SDL_Window* window = SDL_CreateWindow("Word Search", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    Say(std::string("cannot open a window: ") + SDL_GetError());
    return 1;
  }
  SDL_SetWindowMinimumSize(window, 270, 480);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) {
    Say(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    return 1;
  }
  int code = 0;
  {
    Game game(options, window, renderer, dataDir, options.bench.empty() ? nullptr : &benchScript);
    code = game.Run();
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  return code;
}

}  // namespace desktop
