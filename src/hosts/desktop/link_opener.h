// Opening a link without holding up the frame loop: whether the desktop has a handler for it is
// asked on a thread of its own, for a bounded time, and the link is opened (or the failure
// told) on the loop's next turn once the answer is in.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace desktop {

class LinkOpener {
 public:
  // `check` answers whether the desktop takes a link (it may take up to its own time limit);
  // `open` hands it over; `failed` is told of a link that could not be opened; `wake` is called
  // from the checking thread when an answer is in, so a sleeping loop turns.
  LinkOpener(std::function<bool(const std::string&)> check, std::function<bool(const std::string&)> open,
             std::function<void(const std::string&)> failed, std::function<void()> wake);
  ~LinkOpener();
  LinkOpener(const LinkOpener&) = delete;
  LinkOpener& operator=(const LinkOpener&) = delete;

  // Starts the check and returns at once: true, as the link is on its way. A tap while a link
  // is still being checked is taken as the same wish.
  bool Open(const std::string& url);
  // On the loop: opens a link whose check is done, or tells of its failure.
  void Poll();
  bool busy() const { return worker_.joinable(); }

 private:
  std::function<bool(const std::string&)> check_, open_;
  std::function<void(const std::string&)> failed_;
  std::function<void()> wake_;
  std::string url_;
  std::thread worker_;
  std::atomic<bool> done_{false}, handled_{false};
};

}  // namespace desktop
