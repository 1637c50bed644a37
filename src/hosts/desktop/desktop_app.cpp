// The desktop front end: the window, SDL's events, the wait, the offscreen frame and its copy
// to the window, screenshots, the redraw check and the measuring mode's hooks.
#include "desktop_app.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <sstream>

#include "../../app/game_app.h"
#include "bench_driver.h"
#include "data_folder.h"
#include "file_settings_store.h"
#include "image_file.h"
#include "late_libraries.h"
#include "mixer_audio.h"
#include "sdl_input.h"
#include "sdl_painter.h"
#include "url_handlers.h"

namespace desktop {
namespace {


constexpr double kInf = std::numeric_limits<double>::infinity();
// The longest part of the work put off until the first frame is shown (loading the sound
// library, 8-10 ms of wall time here), with a little to spare; and when the rest is done
// anyway, however busy the frames, so sounds are never held back for long.
constexpr double kPutOffPartSeconds = 0.012;
constexpr double kPutOffAtMostSeconds = 1.0;
// Finger ids of the app's pointers: the mouse is the primary finger (the app keeps 1 for the
// keyboard's Space), touch-screen fingers after them.
constexpr int kMouseFinger = 0;
constexpr int kFirstTouchFinger = 16;

void Say(const std::string& line) { std::fprintf(stderr, "wordsearch: %s\n", line.c_str()); }

class StderrLog : public Log {
 public:
  void Info(const std::string& line) override { std::fprintf(stderr, "info: %s\n", line.c_str()); }
  void Error(const std::string& line) override { std::fprintf(stderr, "error: %s\n", line.c_str()); }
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

// SDL turns SIGTERM and SIGINT into its quit event, and the loop then saves and exits. A closed
// terminal (SIGHUP) and SIGQUIT would kill the game on the spot, so they are sent on as SIGTERM.
// A write to a closed pipe or terminal must not kill it before it saves either.
void ExitLikeTermOnHangUpAndQuit() {
  struct sigaction on{};
  on.sa_handler = [](int) { ::kill(::getpid(), SIGTERM); };
  sigemptyset(&on.sa_mask);
  ::sigaction(SIGHUP, &on, nullptr);
  ::sigaction(SIGQUIT, &on, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

struct SdlLibraries {
  bool video = false, ttf = false;
  ~SdlLibraries() {
    if (ttf) TTF_Quit();
    SDL_Quit();
  }
};

// The SDL front end of the shared app: it turns SDL's events into the app's calls, sleeps
// until the app (or the screenshot, or the measuring mode) next has work, and presents what
// the app drew into an offscreen frame.
class Game {
 public:
  Game(const Options& options, SDL_Window* window, SDL_Renderer* renderer, const std::string& dataDir,
       DataFolderLock& lock, const std::vector<Command>* benchScript);
  ~Game() {
    if (savedAtExit == &app_) savedAtExit = nullptr;
    if (target_ != nullptr) SDL_DestroyTexture(target_);
  }
  // The app whose store an exit() from anywhere (Xlib's, when the display is gone) still
  // commits.
  static app::GameApp* savedAtExit;
  int Run();

 private:
  void HandleEvent(const SDL_Event& ev);
  void KeyDown(const SDL_KeyboardEvent& key);
  void KeyUp(const SDL_KeyboardEvent& key);
  void UpdateCamera();
  void Render(const std::string& capturePath);
  bool EnsureTarget();
  void CheckAgainstWhole();
  void CheckWindow();
  bool SaveFrame(const std::string& path);
  void StartBench();

  const Options& options_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  double started_ = Seconds();
  Disk disk_;
  FileBlob settingsBlob_;
  FileBlob consentBlob_;
  StderrLog log_;
  MixerAudio audio_;
  bool panelsMade_ = false;  // the last of the work put off until the first frame is shown
  // A part of that work is due and the next frame is far enough off for it (or it has waited
  // long enough).
  bool PutOffPartFits() const {
    const double now = Seconds();
    return !panelsMade_ && (app_.NextWake() - now >= kPutOffPartSeconds || now - started_ >= kPutOffAtMostSeconds);
  }
  app::GameApp app_;
  SdlPainter painter_;
  std::map<SDL_FingerID, int> touchFingers_;
  // The offscreen frame the window is copied from, and what is drawn in it.
  SDL_Texture* target_ = nullptr;
  int targetW_ = 0, targetH_ = 0;
  bool targetValid_ = false;
  long wholeFrames_ = 0, partialFrames_ = 0, mismatchedFrames_ = 0;
  bool checkRedraw_ = false;
  bool failed_ = false;  // something the run was asked for did not happen: exit non-zero
  bool windowKeepsFrame_ = false;  // the back buffer keeps its content after a present
  // SDL's software renderer draws into the window's image, which keeps its content after a
  // present: frames are drawn there directly and only the changed boxes are sent to X.
  bool direct_ = false;
  std::vector<SDL_Rect> sent_;  // the boxes of a frame drawn in parts
  const std::vector<Command>* benchScript_;
  std::unique_ptr<BenchDriver> bench_;
};

app::Config AppConfig(const Options& options) {
  app::Config c;
  c.seed = options.seed;
  c.entropy = std::random_device{}();
  c.ads = options.ads;
  c.consent = options.consent;
  c.introStyle = options.introStyle;
  return c;
}

app::GameApp* Game::savedAtExit = nullptr;

Game::Game(const Options& options, SDL_Window* window, SDL_Renderer* renderer, const std::string& dataDir,
           DataFolderLock& lock, const std::vector<Command>* benchScript)
    : options_(options),
      window_(window),
      renderer_(renderer),
      settingsBlob_((std::filesystem::path(dataDir) / "settings.txt").string(), disk_),
      consentBlob_((std::filesystem::path(dataDir) / "consent.txt").string(), disk_),
      app_(app::Platform{settingsBlob_, consentBlob_, audio_, log_,
                         [](const std::string& url) { return DesktopHandles(url) && SDL_OpenURL(url.c_str()) == 0; }, Say},
           AppConfig(options)),
      painter_(renderer, FindFont()),
      checkRedraw_(options.checkRedraw),
      benchScript_(benchScript) {
  audio_.clock = &Seconds;
  // A data folder removed while the game runs is made again by the next commit, and taken
  // again: a copy started meanwhile may own the new one.
  auto remade = [this, &lock](const std::string& folder, std::string& error) {
    Say("the data folder " + folder + " was removed while the game ran; made it again");
    std::string why;
    if (lock.Acquire(folder, why) != DataFolderLock::Result::HeldByAnother) return true;
    error = why;
    app_.store().HoldWrites("another copy of the game now uses the data folder " + folder +
                            "; this run's progress is no longer saved");
    return false;
  };
  settingsBlob_.onFolderMade = remade;
  consentBlob_.onFolderMade = remade;
  savedAtExit = &app_;
  static const bool registered = std::atexit([] {
    if (savedAtExit != nullptr) savedAtExit->Flush();
  }) == 0;
  (void)registered;
  SDL_RendererInfo info{};
  direct_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr && std::string(info.name) == "software";
  UpdateCamera();
}

void Game::UpdateCamera() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  app_.SetSurface(w, h);
  painter_.SetCamera(app_.cameraScale(), app_.cameraOffset());
}

void Game::KeyDown(const SDL_KeyboardEvent& key) {
  switch (key.keysym.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: app_.KeyDown(app::Key::Back); break;
    case SDLK_LEFT: app_.KeyDown(app::Key::Left); break;
    case SDLK_RIGHT: app_.KeyDown(app::Key::Right); break;
    case SDLK_UP: app_.KeyDown(app::Key::Up); break;
    case SDLK_DOWN: app_.KeyDown(app::Key::Down); break;
    case SDLK_SPACE: app_.KeyDown(app::Key::Press, key.repeat != 0); break;
    case SDLK_TAB: app_.KeyDown((key.keysym.mod & KMOD_SHIFT) != 0 ? app::Key::Previous : app::Key::Next); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: app_.KeyDown(app::Key::Activate, key.repeat != 0); break;
    default: break;
  }
}

void Game::KeyUp(const SDL_KeyboardEvent& key) {
  if (key.keysym.sym == SDLK_SPACE) app_.KeyUp(app::Key::Press);
}

void Game::HandleEvent(const SDL_Event& ev) {
  if (bench_ && IsGameInput(ev)) bench_->InputTaken(Seconds());
  // Mouse positions are in window points; the canvas is drawn in output pixels.
  auto pointsToPixels = [this](int x, int y) {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return Vec2{float(x) * float(ow) / float(ww), float(y) * float(oh) / float(wh)};
  };
  switch (ev.type) {
    case SDL_QUIT:
      app_.Quit();
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      targetValid_ = false;  // the offscreen frame's content is lost
      app_.SurfaceLost();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      touchFingers_.clear();
      app_.Paused();
      break;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          touchFingers_.clear();
          app_.FocusLost();
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          UpdateCamera();
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          app_.Resumed();
          break;
        default:
          break;  // moves, focus gained, the pointer entering or leaving: nothing to draw
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Touch screens report their own finger events; their mouse copies are ignored.
      if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
        app_.PointerDown(kMouseFinger, pointsToPixels(ev.button.x, ev.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
      app_.MouseMoved();
      if ((ev.motion.state & SDL_BUTTON_LMASK) != 0)
        app_.PointerMove(kMouseFinger, pointsToPixels(ev.motion.x, ev.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
        app_.PointerUp(kMouseFinger, pointsToPixels(ev.button.x, ev.button.y));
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
        app_.PointerDown(id, px);
        break;
      }
      auto it = touchFingers_.find(ev.tfinger.fingerId);
      if (it == touchFingers_.end()) break;
      if (ev.type == SDL_FINGERMOTION) {
        app_.PointerMove(it->second, px);
      } else {
        app_.PointerUp(it->second, px);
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

void Game::Render(const std::string& capturePath) {
  // The app draws only what changed: straight into the window where its image keeps what was
  // drawn (only those boxes then go to the display), else into the offscreen frame, which then
  // goes to the window whole. A screenshot saves what is presented, drawn in parts or not.
  const bool haveTarget = !direct_ && EnsureTarget();
  if (!direct_ && (!haveTarget || !targetValid_)) app_.SurfaceLost();
  if (haveTarget) SDL_SetRenderTarget(renderer_, target_);
  const app::DrawnFrame& frame = app_.Draw(painter_);
  ++(frame.whole ? wholeFrames_ : partialFrames_);
  if (!frame.whole && checkRedraw_ && (direct_ || haveTarget)) CheckAgainstWhole();
  if (haveTarget) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    if (!frame.whole && checkRedraw_) CheckWindow();
    targetValid_ = true;
  }
  // The back buffer is read before it is presented: afterwards its content is undefined.
  if (!capturePath.empty() && !SaveFrame(capturePath)) {
    app_.Quit();
    failed_ = true;
  }
  if (direct_ && !frame.whole) {
    // What the renderer drew is in the window's image already; X is sent the changed boxes.
    sent_.clear();
    for (const draw::PixelBox& b : frame.changed) sent_.push_back({b.x, b.y, b.w, b.h});
    SDL_RenderFlush(renderer_);
    if (!sent_.empty()) SDL_UpdateWindowSurfaceRects(window_, sent_.data(), int(sent_.size()));
  } else {
    SDL_RenderPresent(renderer_);
  }
  if (bench_) bench_->Presented(Seconds());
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
  app_.DrawWhole(painter_);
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
  std::string bytes, error;
  bool ok = s != nullptr && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
  const bool png = path.size() >= 4 && path.substr(path.size() - 4) == ".png";
  if (ok) ok = EncodeImage(s, png, bytes);
  if (!ok) error = SDL_GetError();
  if (s != nullptr) SDL_FreeSurface(s);
  // Written like the settings: a full disk or a bad path leaves no cut-short image behind.
  if (ok) ok = WriteFileDurably(disk_, path, bytes, error);
  if (!ok) Say("could not save the screenshot " + path + ": " + error);
  return ok;
}

void Game::StartBench() {
  BenchDriver::Target t;
  t.canvasToWindow = [this](Vec2 canvas) {
    // Canvas to output pixels, then output pixels to window points.
    const Vec2 px = app_.screen().runtime().scene().WorldToScreen(canvas);
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    return Vec2{px.x * float(ww) / float(ow), px.y * float(wh) / float(oh)};
  };
  t.controlCentre = [this](const std::string& name) -> std::optional<Vec2> {
    const Element* e = app_.screen().control(name);
    if (e == nullptr || !e->IsShownInHierarchy()) return std::nullopt;
    return e->CanvasRect().Center();
  };
  t.framePeriod = [this] { return app_.framePeriod(); };
  t.windowId = SDL_GetWindowID(window_);
  SDL_GetWindowSize(window_, &t.windowWidth, &t.windowHeight);
  bench_ = std::make_unique<BenchDriver>(*benchScript_, std::move(t));
}

int Game::Run() {
  if (benchScript_ != nullptr) StartBench();
  app_.Start(Seconds());
  if (bench_) bench_->Stepped();
  const double screenshotAt = options_.screenshot.empty() ? kInf : started_ + options_.screenshotAfter;

  while (!app_.quitRequested()) {
    if (bench_) {
      // A stretch is idle only once the audio device has closed (until then its thread wakes)
      // and the settings are written.
      bench_->Pump(Seconds(), std::min({app_.NextFrameDue(), audio_.quietAt(), app_.store().nextFlushDue()}));
      if (bench_->finished()) break;
    }
    // Work still put off since the first frame goes on at once when the next frame is far off.
    const double gameWake = app_.NextWake();
    const double pending = PutOffPartFits() ? 0.0 : kInf;
    const double wake = std::min({gameWake, pending, screenshotAt, bench_ ? bench_->nextWake() : kInf});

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
    if (takeShot) app_.RequestFrame();
    bool worked = app_.Tick(now);
    if (worked && bench_) bench_->Stepped();
    if (takeShot) {
      Render(options_.screenshot);
      break;
    }
    if (app_.NeedsDraw()) {
      // How far behind the moment the game asked to be woken for it its frame began.
      if (bench_ && gameWake > 0 && !std::isinf(gameWake)) bench_->FrameStarted(now - gameWake);
      Render("");
      worked = true;
    }
    // What a frame wrote (a found word, a new level) is committed once that frame is on
    // screen, so a kill a moment later keeps it. A failing disk is left to the store's own
    // paced retries.
    if (app_.store().dirty() && app_.store().saving()) app_.Flush();
    if (bench_)
      bench_->Turn(ThreadCpuSeconds() - cpuStart, Seconds() - wallStart,
                   allocationCount.load(std::memory_order_relaxed) - allocStart, worked);
    // Once the first frame is on screen: SDL's audio started, the device opened and the
    // clips made, and every panel's texts and shapes made, so the tap that first shows one
    // waits for none. One part a turn, and only when the next frame is far enough off for it
    // (the first frame itself takes about 10 ms): the intro's frames are not held back.
    if (PutOffPartFits()) {
      const double laterCpu = ThreadCpuSeconds();
      if (!audio_.loaded()) {
        audio_.Load();
      } else if (!audio_.started()) {
        audio_.Start();
      } else {
        painter_.SetMakingOnly(true);
        app_.DrawEveryElement(painter_);
        painter_.SetMakingOnly(false);
        panelsMade_ = true;
      }
      if (bench_) bench_->AfterFirstPresent(ThreadCpuSeconds() - laterCpu);
    }
  }
  if (bench_) std::printf("%s\n", bench_->Report().c_str());
  if (!app_.Flush()) {
    Say("some settings could not be saved");
    failed_ = true;
  }
  if (app_.consent().unsaved()) {
    Say("the consent answer could not be saved");
    failed_ = true;
  }
  if (checkRedraw_) {
    std::fprintf(stderr, "redraw check: %ld frames drawn whole, %ld in parts, %ld of those differed\n", wholeFrames_,
                 partialFrames_, mismatchedFrames_);
    if (mismatchedFrames_ > 0) return 3;
  }
  return failed_ ? 1 : 0;
}

}  // namespace

int RunDesktopGame(const Options& options) {
  std::vector<Command> benchScript;
  if (!options.bench.empty()) {
    std::string error;
    const auto text = ReadScriptFile(options.bench, error);
    if (!text) {
      Say(error);
      return 2;
    }
    std::istringstream in(*text);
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
  ExitLikeTermOnHangUpAndQuit();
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
  // Two copies on one folder would each commit their whole state over the other's.
  DataFolderLock lock;
  std::string lockError;
  switch (lock.Acquire(dataDir, lockError)) {
    case DataFolderLock::Result::Held:
      break;
    case DataFolderLock::Result::HeldByAnother:
      Say(lockError + ": close it first, or start this copy with another --data-dir");
      return 4;
    case DataFolderLock::Result::Failed:
      Say(lockError + "; going on without knowing whether another copy uses the folder");
      break;
  }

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
    Game game(options, window, renderer, dataDir, lock, options.bench.empty() ? nullptr : &benchScript);
    code = game.Run();
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  return code;
}

}  // namespace desktop
