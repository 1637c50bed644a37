// The settings board's "Tap first and last letter" switch: whether a tap on the board picks a
// line's ends instead of only a drag selecting. Kept under a key of its own beside the
// settings, so the progress and sound keys stay exactly as they are.
#pragma once

#include <string>

#include "board/game_play.h"
#include "platform/behaviour.h"
#include "platform/color.h"
#include "platform/element.h"
#include "platform/store.h"
#include "sound_control.h"

class TapSelectSwitch : public Behaviour {
 public:
  static constexpr const char* kKey = "tapSelect";
  static constexpr const char* kLabel = "Tap first and last letter";

  explicit TapSelectSwitch(SettingsStore& store) : store_(store) {}

  // From the screen's layout.
  Element* button = nullptr;
  GamePlay* gamePlay = nullptr;
  SoundControl* soundControl = nullptr;
  Color onFill{}, offFill{};

  // Applies the stored choice (off unless the player switched it on).
  void Start() override;
  // The switch's tap handler.
  void Toggle();
  bool on() const { return on_; }

 private:
  void Apply();

  SettingsStore& store_;
  bool on_ = false;
};
