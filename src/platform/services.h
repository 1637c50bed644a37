// Everything the game reaches outside itself, handed to it when the screen is assembled.
// Declared, not included: a file that calls a service includes that service's header, so a
// change to one interface rebuilds only the files that use it.
#pragma once

class FrameLoop;
class Input;
class Scene;
class Random;
class SettingsStore;
class ScreenMetrics;
class Log;
class SystemServices;
class Sequences;
class Tweens;
struct Session;
namespace ads {
class AdsSdk;
}
namespace consent {
class ConsentSdk;
}

struct Services {
  FrameLoop& frameLoop;
  Input& input;
  Scene& scene;
  Random& random;
  SettingsStore& store;
  ScreenMetrics& screen;
  Log& log;
  SystemServices& system;
  Sequences& sequences;
  Tweens& tweens;
  ads::AdsSdk& ads;
  consent::ConsentSdk& consent;
  Session& session;
};
