// The one sound-effect player: one audio source, five kinds of clip with their volumes.
#pragma once

#include <vector>

#include "platform/audio.h"

class SoundControl {
 public:
  // From the screen's layout.
  AudioSource* sound = nullptr;
  const AudioClip* click = nullptr;
  float volume_click = 1;
  const AudioClip* correct = nullptr;
  float volume_correct = 1;
  const AudioClip* winSound = nullptr;
  float volume_winSound = 1;
  const AudioClip* introSound = nullptr;
  float volume_introSound = 1;
  std::vector<const AudioClip*> starSounds;

  void ClickSound();
  void CorrectSound();
  void WinSound();
  void IntroSound();
  // Plays star clip i at full volume; an index outside the list plays nothing.
  void StarSound(int i);

 private:
  void Play(const AudioClip* clip, float volume);
};
