// The page's advert and consent platforms as the game's SDKs see them: the functions the page
// script (shell/real_ads.js, through sdk_library.js) gives the module, and the one way its
// answers come back, by handle, at any moment of the browser's loop. Built only into the
// real-adverts variant of the web build.
#pragma once

#include <functional>
#include <string>

#include "engine/event_queue.h"

extern "C" {
// The ad server's script: inserted, set up and started; its answer comes as kReady.
void ws_gpt_start(int handle, int underAge);
// A banner or rectangle slot on its box (which: 0 banner, 1 rectangle), sized `w` x `h`.
void ws_gpt_banner(int handle, const char* path, int w, int h, int which);
void ws_gpt_banner_shown(int handle, int shown);
// A full-screen slot (rewarded: 1 for the rewarded format, 0 for the interstitial).
void ws_gpt_full_screen(int handle, const char* path, int rewarded);
// 1 when the ready advert was made visible.
int ws_gpt_show(int handle);
void ws_gpt_destroy(int handle);
// The consent platform: its first answer comes as kConsentUpdated, its form's end as kFormDone.
void ws_tcf_update(int handle, int underAge);
void ws_tcf_form(int handle);
int ws_tcf_can_request_ads();
void ws_tcf_reset();
// Where the two banner boxes are, in page points.
void ws_ad_boxes(float bx, float by, float bw, float bh, float rx, float ry, float rw, float rh);
// The page runs a frame soon: an answer is waiting.
void ws_wake();
}

namespace web {

// What the page says, by kind; `text` and `amount` carry the kind's details.
enum PageEvent {
  kReady = 0,         // amount 1: the ad server is there; 0: blocked, failed or too slow
  kLoaded = 1,
  kLoadFailed = 2,    // text: why
  kShowFailed = 3,
  kEarned = 4,        // text: the reward's type, amount: how many
  kClosed = 5,
  kConsentUpdated = 6,  // text: the error, empty for none
  kFormDone = 7,        // text: the error, empty for none
};

using PageListener = std::function<void(int kind, const std::string& text, double amount)>;

// Handles to listeners. An answer is queued on the game's event queue at once and delivered
// at the start of the next frame, on the game's own thread and clock, never inside a call.
class PageSdkBridge {
 public:
  PageSdkBridge(EventQueue& events, std::function<double()> now);
  ~PageSdkBridge();
  int Listen(PageListener listener);
  void Forget(int handle);
  void Post(int handle, int kind, std::string text, double amount);

 private:
  EventQueue& events_;
  std::function<double()> now_;
};

}  // namespace web
