// Everything the game reaches outside itself, handed to it when the screen is assembled.
#pragma once

#include "ads_sdk.h"
#include "audio.h"
#include "consent_sdk.h"
#include "frame_loop.h"
#include "input.h"
#include "log.h"
#include "random.h"
#include "scene.h"
#include "screen.h"
#include "sequence.h"
#include "session.h"
#include "store.h"
#include "system.h"
#include "tween.h"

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
