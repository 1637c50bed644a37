// The desktop program's start: the display and its renderer, the font library, the data
// folder and the lock that keeps a second copy off it, the window; then the game runs in it.
#include <SDL.h>
#include <SDL_ttf.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "desktop_app.h"
#include "desktop_game.h"
#include "data_home.h"
#include "services/links.h"

namespace desktop {
namespace {

// The window's class is the application's id, the name of its desktop entry and its AppStream
// data, so a dock groups the window under the entry's icon. A name the user sets still wins.
void NameTheWindowClass() {
  const char* id = services::kApplicationIdentifier;
  SDL_SetHintWithPriority(SDL_HINT_APP_NAME, id, SDL_HINT_DEFAULT);
  // SDL 2.26 names the X11 class and the Wayland app id from these, before the hint above.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", id, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", id, 0);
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
  NameTheWindowClass();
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

  // Empty when there is nowhere to keep anything: the game then plays without saving.
  std::string dataDir = options.dataDir;
  if (dataDir.empty()) {
#if defined(__unix__) && !defined(__APPLE__)
    dataDir = XdgDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")).value_or("");
#else
    if (char* pref = SDL_GetPrefPath("example", "wordsearch")) {
      dataDir = pref;
      SDL_free(pref);
    }
#endif
  }
  std::error_code ec;
  if (!dataDir.empty()) std::filesystem::create_directories(dataDir, ec);
  if (ec) Say("cannot create " + dataDir + ": " + ec.message());
  // Two copies on one folder would each commit their whole state over the other's.
  DataFolderLock lock;
  std::string lockError;
  switch (dataDir.empty() ? DataFolderLock::Result::Held : lock.Acquire(dataDir, lockError)) {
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
