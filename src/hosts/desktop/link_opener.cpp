// The link check's thread and its hand-over on the loop.
#include "link_opener.h"

namespace desktop {

LinkOpener::LinkOpener(std::function<bool(const std::string&)> check, std::function<bool(const std::string&)> open,
                       std::function<void(const std::string&)> failed, std::function<void()> wake)
    : check_(std::move(check)), open_(std::move(open)), failed_(std::move(failed)), wake_(std::move(wake)) {}

LinkOpener::~LinkOpener() {
  // The check ends of itself within its time limit.
  if (worker_.joinable()) worker_.join();
}

bool LinkOpener::Open(const std::string& url) {
  if (worker_.joinable()) return true;
  url_ = url;
  done_ = false;
  worker_ = std::thread([this, url] {
    handled_ = check_(url);
    done_ = true;
    if (wake_) wake_();
  });
  return true;
}

void LinkOpener::Poll() {
  if (!worker_.joinable() || !done_) return;
  worker_.join();
  // Opening itself is quick (the opener is started, not waited for), and stays on the loop.
  if (handled_ && open_(url_)) return;
  failed_(url_);
}

}  // namespace desktop
