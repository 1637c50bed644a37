// The page's answers into the game's event queue, by handle.
#include "page_sdk_bridge.h"

#include <emscripten/emscripten.h>

#include <map>
#include <memory>

namespace web {
namespace {

PageSdkBridge* bridge = nullptr;
int nextHandle = 1;
std::map<int, std::shared_ptr<PageListener>>& Listeners() {
  static std::map<int, std::shared_ptr<PageListener>> listeners;
  return listeners;
}

}  // namespace

PageSdkBridge::PageSdkBridge(EventQueue& events, std::function<double()> now) : events_(events), now_(std::move(now)) {
  bridge = this;
}

PageSdkBridge::~PageSdkBridge() {
  if (bridge == this) bridge = nullptr;
  Listeners().clear();
}

int PageSdkBridge::Listen(PageListener listener) {
  const int handle = nextHandle++;
  Listeners()[handle] = std::make_shared<PageListener>(std::move(listener));
  return handle;
}

void PageSdkBridge::Forget(int handle) { Listeners().erase(handle); }

void PageSdkBridge::Post(int handle, int kind, std::string text, double amount) {
  const auto it = Listeners().find(handle);
  if (it == Listeners().end()) return;  // destroyed since it asked: its answer goes nowhere
  // Held weakly: a listener forgotten before the delivery hears nothing.
  std::weak_ptr<PageListener> listener = it->second;
  events_.At(now_(), [listener, kind, text = std::move(text), amount] {
    if (auto l = listener.lock()) (*l)(kind, text, amount);
  });
  ws_wake();
}

}  // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE void ws_sdk_event(int handle, int kind, const char* text, double amount) {
  if (web::bridge != nullptr) web::bridge->Post(handle, kind, text != nullptr ? text : "", amount);
}
