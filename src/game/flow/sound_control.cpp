// One-shot plays of the game's sound effects.
#include "sound_control.h"

// Each effect goes through Play, which does nothing when the audio source or the clip is null, so
// an unset layout field means silence.
void SoundControl::Play(const AudioClip* clip, float volume) {
  if (sound != nullptr && clip != nullptr) sound->PlayOneShot(*clip, volume);
}

void SoundControl::ClickSound() { Play(click, volume_click); }
void SoundControl::CorrectSound() { Play(correct, volume_correct); }
void SoundControl::WinSound() { Play(winSound, volume_winSound); }
void SoundControl::IntroSound() { Play(introSound, volume_introSound); }

void SoundControl::StarSound(int i) {
  // With three clips, 0 to 2 pass and 3 returns; an empty list turns every index away.
  if (i < 0 || std::size_t(i) >= starSounds.size()) return;
  Play(starSounds[std::size_t(i)], 1.0f);
}
