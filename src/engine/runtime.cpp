// The frame loop: the order in which one frame runs the engine's parts.
#include "platform/frame_loop.h"
#include "runtime.h"

#include <algorithm>

Runtime::Runtime(const HostServices& host, std::unique_ptr<Element> root)
    : sdkEvents_(host.sdkEvents),
      scene_(std::move(root)),
      services_{clock_,       input_,       scene_,      host.random, host.store,   host.screen,  host.log,
                host.system,  sequences_,   tweens_,     host.ads,    host.consent, host.session} {
  pressed_.reserve(16);  // one per finger held on a control: the first press allocates nothing
}

Runtime::~Runtime() {
  sequences_.StopAll();
  tweens_.Clear();
}

void Runtime::Boot() {
  sequences_.SetNow(clock_.frame(), clock_.time());
  tweens_.SetNow(clock_.time());
  for (Behaviour* b : behaviours_) b->Awake();
  for (Behaviour* b : behaviours_) b->Start();
}

void Runtime::RouteTaps() {
  for (const auto& edge : input_.edges()) {
    const Vec2 canvas = scene_.ScreenToWorld(edge.position);
    if (edge.began) {
      pressed_.emplace_back(edge.fingerId, TapTarget(scene_.root(), canvas));
      continue;
    }
    auto it = std::find_if(pressed_.begin(), pressed_.end(), [&](const auto& p) { return p.first == edge.fingerId; });
    if (it == pressed_.end()) continue;
    Element* control = it->second;
    pressed_.erase(it);
    // A button fires on release over the same button; a cancelled touch fires nothing.
    if (!edge.canceled && control != nullptr && TapTarget(scene_.root(), canvas) == control) control->onTap()();
  }
}

void Runtime::Step(double dt) {
  clock_.Advance(dt);
  sequences_.SetNow(clock_.frame(), clock_.time());
  tweens_.SetNow(clock_.time());
  // SDK answers reach the game at the start of a frame, never inside the call that asked.
  sdkEvents_.Deliver(clock_.time());
  input_.BeginFrame();
  RouteTaps();
  for (Behaviour* b : behaviours_) b->Update();
  tweens_.Tick();
  sequences_.Tick();
  if (afterFrame) afterFrame();
}

bool Runtime::busyNextFrame() const { return tweens_.animating() || input_.pendingEvents(); }

double Runtime::nextDue() const { return std::min({tweens_.NextDue(), sequences_.NextDue(), sdkEvents_.NextDue()}); }
