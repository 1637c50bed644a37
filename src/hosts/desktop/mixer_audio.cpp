// Opening SDL's audio device on demand, synthesising the clips at its rate, and the one-shot
// plays mixed in its callback.
#include "mixer_audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "services/clip_synth.h"

namespace desktop {

void MixerAudio::Load() {
  if (loaded_) return;
  loaded_ = true;
  audioUp_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!audioUp_) std::fprintf(stderr, "wordsearch: no audio (%s); playing silently\n", SDL_GetError());
}

void MixerAudio::Start() {
  if (started_) return;
  Load();
  started_ = true;
  if (!audioUp_) return;
  available_ = Open();
  if (!available_) {
    std::fprintf(stderr, "wordsearch: no audio device (%s); playing silently\n", SDL_GetError());
    return;
  }
  const std::vector<Pending> waiting = std::move(pending_);
  pending_.clear();
  for (const Pending& p : waiting) Play(p.name, p.volume);
  // Kept open for what plays; closed at once (in the background) if nothing does.
  if (waiting.empty() || !enabled_) Close();
}

void MixerAudio::Synthesize() {
  for (const std::string& name : services::ClipNames()) {
    const std::vector<float> made = services::SynthesizeClip(name, rate_);
    std::vector<std::int16_t>& clip = clips_[name];
    clip.resize(made.size());
    for (std::size_t i = 0; i < made.size(); ++i) clip[i] = std::int16_t(std::lround(std::clamp(made[i], -1.0f, 1.0f) * 32767.0f));
  }
}

void MixerAudio::Callback(void* self, Uint8* stream, int len) {
  auto* audio = static_cast<MixerAudio*>(self);
  const auto frames = std::size_t(len) / sizeof(float) / std::size_t(audio->channels_);
  MixVoices(audio->voices_, reinterpret_cast<float*>(stream), frames, audio->channels_);
}

bool MixerAudio::Open() {
  FinishClosing(true);
  SDL_AudioSpec want{}, got{};
  want.freq = rate_;
  want.format = AUDIO_F32SYS;
  want.channels = Uint8(channels_);
  want.samples = Uint16(bufferFrames_);
  want.callback = &MixerAudio::Callback;
  want.userdata = this;
  // SDL converts from float where the device takes another sample format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device_ == 0) return false;
  closed_ = false;
  // The clips are made at the rate the device took.
  if (clips_.empty() || got.freq != rate_) {
    rate_ = std::max(got.freq, 1);
    Synthesize();
  }
  channels_ = std::max<int>(got.channels, 1);
  bufferFrames_ = std::max<int>(got.samples, 1);
  voices_.fill(Voice{});
  SDL_PauseAudioDevice(device_, 0);
  running_ = true;
  return true;
}

void MixerAudio::Close() {
  if (!running_) return;
  SDL_LockAudioDevice(device_);
  voices_.fill(Voice{});
  SDL_UnlockAudioDevice(device_);
  running_ = false;
  // SDL lets the device play out two buffers before its thread ends, and the close waits for
  // that: about three buffers' time, which the frame loop need not spend.
  closeDueAt_ = Now() + 3.0 * double(bufferFrames_) / double(rate_);
  const SDL_AudioDeviceID device = device_;
  device_ = 0;
  closer_ = std::thread([this, device] {
    SDL_CloseAudioDevice(device);
    closed_ = true;
  });
}

void MixerAudio::FinishClosing(bool wait) {
  if (!closer_.joinable() || (!wait && !closed_)) return;
  closer_.join();
}

MixerAudio::~MixerAudio() {
  Close();
  FinishClosing(true);
}

bool MixerAudio::AnyPlaying() {
  SDL_LockAudioDevice(device_);
  const bool playing = std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.samples != nullptr; });
  SDL_UnlockAudioDevice(device_);
  return playing;
}

void MixerAudio::Play(const std::string& name, float volumeScale) {
  if (!running_ && !Open()) return;
  auto it = clips_.find(name);
  if (it == clips_.end() || it->second.empty()) return;
  const std::vector<std::int16_t>& samples = it->second;
  // A free voice of its own; with every voice busy the play is dropped.
  SDL_LockAudioDevice(device_);
  auto voice = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.samples == nullptr; });
  if (voice != voices_.end()) *voice = Voice{samples.data(), samples.size(), 0, std::clamp(volumeScale, 0.0f, 1.0f)};
  SDL_UnlockAudioDevice(device_);
  if (voice == voices_.end()) return;
  // Heard in full once the clip and the device's buffers have played out.
  const double seconds = double(samples.size() + 3 * std::size_t(bufferFrames_)) / rate_;
  quietAt_ = std::max(quietAt_, Now() + seconds);
}

void MixerAudio::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (!enabled_) return;
  if (!started_) {
    // Before the first frame is on screen: played once the device is opened.
    if (pending_.size() < std::size_t(kChannels)) pending_.push_back({clip.name, volumeScale});
    return;
  }
  if (!available_) return;
  Play(clip.name, volumeScale);
}

double MixerAudio::quietAt() const {
  if (running_) return quietAt_;
  if (closer_.joinable()) return closeDueAt_;
  return std::numeric_limits<double>::infinity();
}

void MixerAudio::PauseWhenQuiet(double now) {
  if (running_ && now >= quietAt_ && !AnyPlaying()) Close();
  if (!running_ && closer_.joinable() && now >= closeDueAt_) {
    FinishClosing(false);
    // Not finished yet: looked at again shortly.
    if (closer_.joinable()) closeDueAt_ = now + 0.005;
  }
}

void MixerAudio::SetEnabled(bool on) {
  enabled_ = on;
  // Switching off stops what is playing.
  if (!on) {
    pending_.clear();
    Close();
  }
}

}  // namespace desktop
