// Opening SDL's audio device, synthesising the clips at its rate, and mixing the plays.
#include "mixer_audio.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "clip_synth.h"

namespace desktop {

MixerAudio::MixerAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "wordsearch: no audio (%s); playing silently\n", SDL_GetError());
    return;
  }
  available_ = Open();
  if (!available_) {
    std::fprintf(stderr, "wordsearch: no audio device (%s); playing silently\n", SDL_GetError());
    return;
  }
  for (const std::string& name : ClipNames()) clips_[name] = SynthesizeClip(name, rate_);
  // Closed again until something plays: an open device wakes its thread every buffer, even
  // paused.
  Close();
}

bool MixerAudio::Open() {
  SDL_AudioSpec want{}, got{};
  want.freq = rate_;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = &MixerAudio::Callback;
  want.userdata = this;
  // The rate stays the one the clips were made at; SDL converts if the hardware differs.
  const int changes = clips_.empty() ? SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE
                                     : SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, changes);
  if (device_ == 0) return false;
  channels_ = std::max<int>(got.channels, 1);
  rate_ = std::max(got.freq, 1);
  bufferFrames_ = std::max<int>(got.samples, 1);
  return true;
}

void MixerAudio::Close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  running_ = false;
  for (Voice& v : voices_) v.samples = nullptr;
}

MixerAudio::~MixerAudio() { Close(); }

void MixerAudio::Callback(void* self, Uint8* stream, int len) {
  auto* out = reinterpret_cast<float*>(stream);
  auto* audio = static_cast<MixerAudio*>(self);
  audio->Mix(out, len / int(sizeof(float)) / audio->channels_);
}

// Runs on the audio thread with the device locked.
void MixerAudio::Mix(float* out, int frames) {
  std::fill(out, out + std::size_t(frames) * std::size_t(channels_), 0.0f);
  for (Voice& v : voices_) {
    if (v.samples == nullptr) continue;
    const std::vector<float>& s = *v.samples;
    const std::size_t n = std::min<std::size_t>(std::size_t(frames), s.size() - v.next);
    for (std::size_t i = 0; i < n; ++i) {
      const float x = s[v.next + i] * v.volume;
      for (int c = 0; c < channels_; ++c) out[i * std::size_t(channels_) + std::size_t(c)] += x;
    }
    v.next += n;
    if (v.next >= s.size()) v.samples = nullptr;
  }
  for (int i = 0; i < frames * channels_; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void MixerAudio::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (!enabled_ || !available_) return;
  auto it = clips_.find(clip.name);
  if (it == clips_.end() || it->second.empty()) return;
  if (device_ == 0 && !Open()) return;
  SDL_LockAudioDevice(device_);
  // A free voice; with all busy the play is dropped.
  for (Voice& v : voices_) {
    if (v.samples != nullptr) continue;
    v = Voice{&it->second, 0, std::clamp(volumeScale, 0.0f, 1.0f)};
    break;
  }
  SDL_UnlockAudioDevice(device_);
  // Heard in full once the clip and the device's buffers have played out.
  const double now = clock != nullptr ? clock() : 0.0;
  quietAt_ = std::max(quietAt_, now + double(it->second.size() + 3 * std::size_t(bufferFrames_)) / rate_);
  if (!running_) {
    SDL_PauseAudioDevice(device_, 0);
    running_ = true;
  }
}

double MixerAudio::quietAt() const { return running_ ? quietAt_ : std::numeric_limits<double>::infinity(); }

void MixerAudio::PauseWhenQuiet(double now) {
  if (!running_ || now < quietAt_) return;
  SDL_LockAudioDevice(device_);
  const bool quiet = std::all_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.samples == nullptr; });
  SDL_UnlockAudioDevice(device_);
  if (quiet) Close();
}

void MixerAudio::SetEnabled(bool on) {
  enabled_ = on;
  if (!on) Close();
}

}  // namespace desktop
