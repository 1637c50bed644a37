// The SDL front end of the shared app, for the program's start (desktop_start.cpp) to run.
#pragma once

#include <SDL.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "platform/log.h"
#include "bench_driver.h"
#include "data_folder.h"
#include "file_blob.h"
#include "link_opener.h"
#include "mixer_audio.h"
#include "options.h"
#include "redraw_check.h"
#include "sdl_painter.h"
#include "turn_measure.h"

namespace desktop {

// A line for the player's terminal.
void Say(const std::string& line);

class StderrLog : public Log {
 public:
  void Info(const std::string& line) override { std::fprintf(stderr, "info: %s\n", line.c_str()); }
  void Error(const std::string& line) override { std::fprintf(stderr, "error: %s\n", line.c_str()); }
};

// The SDL front end of the shared app: it turns SDL's events into the app's calls, sleeps
// until the app (or the screenshot, or the measuring mode) next has work, and presents what
// the app drew into an offscreen frame.
class Game : private app::FrameTarget {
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
  void UpdateCamera();
  bool LoopOnce();
  // The window as the app's frame target.
  draw::Painter& BeginFrame() override;
  void Present(const app::DrawnFrame& frame) override;
  bool EnsureTarget();
  void StartBench();

  const Options& options_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  double started_ = LoopSeconds();
  Disk disk_;
  FileBlob settingsBlob_;
  FileBlob consentBlob_;
  NoFolderBlob noFolder_;  // both texts' blob when there is no data folder
  LinkOpener links_;
  StderrLog log_;
  MixerAudio audio_;
  bool panelsMade_ = false;  // the last of the work put off until the first frame is shown
  bool PutOffPartFits() const;
  app::GameApp app_;
  SdlPainter painter_;
  std::map<SDL_FingerID, int> touchFingers_;
  // The offscreen frame the window is copied from, and what is drawn in it.
  SDL_Texture* target_ = nullptr;
  int targetW_ = 0, targetH_ = 0;
  bool targetValid_ = false;
  bool haveTarget_ = false;  // this frame is drawn into the offscreen frame
  double screenshotAt_ = 0;
  std::string capturePath_;  // the frame being drawn is saved here
  RedrawCheck redrawCheck_;
  bool checkRedraw_ = false;
  bool failed_ = false;  // something the run was asked for did not happen: exit non-zero
  bool windowKeepsFrame_ = false;  // the back buffer keeps its content after a present
  // SDL's software renderer draws into the window's image, which keeps its content after a
  // present: frames are drawn there directly and only the changed boxes are sent to X.
  bool direct_ = false;
  std::vector<SDL_Rect> sent_;  // the boxes of a frame drawn in parts
  const std::vector<Command>* benchScript_;
  std::unique_ptr<BenchDriver> bench_;
  std::unique_ptr<TurnMeasure> measure_;
};


}  // namespace desktop
