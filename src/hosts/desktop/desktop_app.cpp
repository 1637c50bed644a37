// The desktop front end: the wait, the offscreen frame and its copy to the window, and where
// the screenshot, the redraw check and the measuring mode hook in (SDL events: desktop_events.cpp).
#include "desktop_game.h"

#include <SDL.h>


#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <random>

#include "app/game_app.h"
#include "draw/scene_painter.h"
#include "bench_driver.h"
#include "data_folder.h"
#include "file_blob.h"
#include "late_libraries.h"
#include "measuring_target.h"
#include "mixer_audio.h"
#include "redraw_check.h"
#include "screenshot.h"
#include "sdl_input.h"
#include "sdl_painter.h"
#include "turn_measure.h"
#include "url_handlers.h"

namespace desktop {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// The longest part of the work put off until the first frame is shown (loading the sound
// library, 8-10 ms of wall time here), with a little to spare; and when the rest is done
// anyway, however busy the frames, so sounds are never held back for long.
constexpr double kPutOffPartSeconds = 0.012;
constexpr double kPutOffAtMostSeconds = 1.0;
// How long the desktop may take to say whether it has a handler for a link.
constexpr double kLinkCheckSeconds = 3.0;

double Seconds() { return LoopSeconds(); }

app::Config AppConfig(const Options& options) {
  app::Config c;
  c.seed = options.seed;
  c.entropy = std::random_device{}();
  c.ads = options.ads;
  c.consent = options.consent;
  c.introStyle = options.introStyle;
  return c;
}

}  // namespace

void Say(const std::string& line) { std::fprintf(stderr, "wordsearch: %s\n", line.c_str()); }

app::GameApp* Game::savedAtExit = nullptr;

bool Game::PutOffPartFits() const {
  // A part of that work is due and the next frame is far enough off for it (or it has waited
  // long enough).
  const double now = Seconds();
  return !panelsMade_ && (app_.NextWake() - now >= kPutOffPartSeconds || now - started_ >= kPutOffAtMostSeconds);
}

Game::Game(const Options& options, SDL_Window* window, SDL_Renderer* renderer, const std::string& dataDir,
           DataFolderLock& lock, const std::vector<Command>* benchScript)
    : options_(options),
      window_(window),
      renderer_(renderer),
      settingsBlob_((std::filesystem::path(dataDir) / "settings.txt").string(), disk_),
      consentBlob_((std::filesystem::path(dataDir) / "consent.txt").string(), disk_),
      links_([](const std::string& url) { return DesktopHandles(url, kLinkCheckSeconds); },
             [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; },
             [this](const std::string& url) {
               Say("the system could not open " + url);
               app_.LinkFailed();
             },
             [] {
               // Wakes the loop, which may be asleep until the next event.
               SDL_Event wake{};
               wake.type = SDL_USEREVENT;
               SDL_PushEvent(&wake);
             }),
      app_(app::Platform{dataDir.empty() ? static_cast<services::Blob&>(noFolder_) : settingsBlob_,
                         dataDir.empty() ? static_cast<services::Blob&>(noFolder_) : consentBlob_, audio_, log_,
                         [this](const std::string& url) { return links_.Open(url); }, Say},
           AppConfig(options)),
      painter_(renderer, FindFont()),
      checkRedraw_(options.checkRedraw),
      benchScript_(benchScript) {
  audio_.clock = &Seconds;
  // A data folder removed or replaced while the game runs is made again by the next commit,
  // and its lock taken again: a copy started meanwhile may own the new one.
  const auto guard = GuardFolder(lock, Say, [this](const std::string& why) { app_.HoldStore(why); });
  settingsBlob_.folderCheck = guard;
  consentBlob_.folderCheck = guard;
  if (dataDir.empty())
    app_.HoldStore(
        "no usable home folder (neither XDG_DATA_HOME nor HOME names an absolute path): playing without saving "
        "progress; name a folder with --data-dir to keep it");
  savedAtExit = &app_;
  static const bool registered = std::atexit([] {
    if (savedAtExit != nullptr) savedAtExit->Flush();
  }) == 0;
  (void)registered;
  SDL_RendererInfo info{};
  direct_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr && std::string(info.name) == "software";
  sent_.reserve(draw::DirtyRegion::kMaxRects + 1);  // every box a frame drawn in parts can have
  UpdateCamera();
}

void Game::UpdateCamera() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  app_.SetSurface(w, h);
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

// The app draws only what changed: straight into the window where its image keeps what was
// drawn (only those boxes then go to the display), else into the offscreen frame, which then
// goes to the window whole. A screenshot saves what is presented, drawn in parts or not.
draw::Painter& Game::BeginFrame() {
  haveTarget_ = !direct_ && EnsureTarget();
  if (!direct_ && (!haveTarget_ || !targetValid_)) app_.SurfaceLost();
  if (haveTarget_) SDL_SetRenderTarget(renderer_, target_);
  return painter_;
}

void Game::Present(const app::DrawnFrame& frame) {
  redrawCheck_.Counted(frame.whole);
  if (!frame.whole && checkRedraw_ && (direct_ || haveTarget_)) {
    int w = targetW_, h = targetH_;
    if (direct_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    redrawCheck_.AgainstWhole(renderer_, direct_ ? nullptr : target_, w, h, [this] { app_.DrawWhole(painter_); });
  }
  if (haveTarget_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    if (!frame.whole && checkRedraw_) redrawCheck_.WindowAgainstFrame(renderer_, target_, targetW_, targetH_);
    targetValid_ = true;
  }
  // The back buffer is read before it is presented: afterwards its content is undefined.
  std::string error;
  if (!capturePath_.empty() && !SaveScreenshot(renderer_, disk_, capturePath_, error)) {
    Say("could not save the screenshot " + capturePath_ + ": " + error);
    app_.Quit();
    failed_ = true;
  }
  capturePath_.clear();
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

void Game::StartBench() {
  bench_ = std::make_unique<BenchDriver>(*benchScript_, MeasuringTarget(app_, window_, renderer_));
  measure_ = std::make_unique<TurnMeasure>(*bench_);
}

// One turn of the loop: sleep until the app, the screenshot or the measuring mode has work (or
// an event comes), take the events, and make the app's turn. False when the loop ends.
bool Game::LoopOnce() {
  if (bench_) {
    // A stretch is idle only once the audio device has closed (until then its thread wakes)
    // and the settings are written.
    bench_->Pump(Seconds(), std::min({app_.view().NextFrameDue(), audio_.quietAt(), app_.view().NextCommitDue()}));
    if (bench_->finished()) return false;
  }
  // Work still put off since the first frame goes on at once when the next frame is far off.
  const double gameWake = app_.NextWake();
  const double pending = PutOffPartFits() ? 0.0 : kInf;
  const double wake = std::min({gameWake, pending, screenshotAt_, bench_ ? bench_->nextWake() : kInf});

  SDL_Event ev;
  bool got;
  if (std::isinf(wake)) {
    got = SDL_WaitEvent(&ev) == 1;  // nothing will change until something happens
  } else {
    const double ms = std::clamp((wake - Seconds()) * 1000.0, 0.0, 60000.0);
    got = SDL_WaitEventTimeout(&ev, int(std::ceil(ms))) == 1;
  }
  if (measure_) measure_->Begin(gameWake);
  if (got) {
    HandleEvent(ev);
    while (SDL_PollEvent(&ev) == 1) HandleEvent(ev);
  }
  links_.Poll();

  const double now = Seconds();
  const bool takeShot = now >= screenshotAt_;
  if (takeShot) {
    capturePath_ = options_.screenshot;
    app_.RequestFrame();
  }
  if (measure_) measure_->At(now);
  const app::TurnResult turn = app_.Turn(now, *this, measure_.get());
  if (takeShot) return false;
  if (measure_) measure_->End(turn.stepped || turn.drew);
  // Once the first frame is on screen: SDL's audio started, the device opened and the
  // clips made, and every panel's texts and shapes made, so the tap that first shows one
  // waits for none. One part a turn, and only when the next frame is far enough off for it
  // (the first frame itself takes about 10 ms): the intro's frames are not held back.
  if (PutOffPartFits()) {
    const double laterCpu = TurnMeasure::ThreadCpuSeconds();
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
    if (bench_) bench_->AfterFirstPresent(TurnMeasure::ThreadCpuSeconds() - laterCpu);
  }
  return true;
}

int Game::Run() {
  if (benchScript_ != nullptr) StartBench();
  app_.Start(Seconds());
  if (bench_) bench_->Stepped();
  screenshotAt_ = options_.screenshot.empty() ? kInf : started_ + options_.screenshotAfter;
  while (!app_.quitRequested() && LoopOnce()) {
  }
  if (bench_) std::printf("%s\n", bench_->Report().c_str());
  if (!app_.Flush()) {
    Say("some settings could not be saved");
    failed_ = true;
  }
  if (app_.view().consentUnsaved()) {
    Say("the consent answer could not be saved");
    failed_ = true;
  }
  if (checkRedraw_ && redrawCheck_.Report() != 0) return 3;
  return failed_ ? 1 : 0;
}

}  // namespace desktop
