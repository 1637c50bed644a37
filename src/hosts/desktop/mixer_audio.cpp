// Opening the mixer on demand, synthesising the clips at its rate, and the one-shot plays.
#include "mixer_audio.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "../../services/clip_synth.h"

namespace desktop {

void MixerAudio::Load() {
  if (loaded_) return;
  loaded_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "wordsearch: no audio (%s); playing silently\n", SDL_GetError());
    return;
  }
  mix_ = Mixer();
  if (mix_ == nullptr) std::fprintf(stderr, "wordsearch: no sound library (%s); playing silently\n", SDL_GetError());
}

void MixerAudio::Start() {
  if (started_) return;
  Load();
  started_ = true;
  if (mix_ == nullptr) return;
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
    const std::vector<float> mono = services::SynthesizeClip(name, rate_);
    Clip& clip = clips_[name];
    clip.pcm.assign(mono.size() * std::size_t(channels_), 0);
    for (std::size_t i = 0; i < mono.size(); ++i) {
      const auto sample = Sint16(std::clamp(mono[i], -1.0f, 1.0f) * 32767.0f);
      for (int c = 0; c < channels_; ++c) clip.pcm[i * std::size_t(channels_) + std::size_t(c)] = sample;
    }
  }
}

bool MixerAudio::Open() {
  FinishClosing(true);
  if (mix_->OpenAudio(rate_, AUDIO_S16SYS, channels_, bufferFrames_) != 0) return false;
  closed_ = false;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  mix_->QuerySpec(&freq, &format, &channels);
  // The clips are made at the rate and channel count the device took.
  if (clips_.empty() || freq != rate_ || channels != channels_) {
    rate_ = std::max(freq, 1);
    channels_ = std::max(channels, 1);
    Synthesize();
  }
  mix_->AllocateChannels(kChannels);
  for (auto& [name, clip] : clips_)
    clip.chunk = clip.pcm.empty() ? nullptr
                                  : mix_->QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.pcm.data()),
                                                        Uint32(clip.pcm.size() * sizeof(Sint16)));
  running_ = true;
  return true;
}

void MixerAudio::Close() {
  if (!running_) return;
  mix_->HaltChannel(-1);
  for (auto& [name, clip] : clips_) {
    // Quick-loaded chunks point at our samples; freeing them frees only the chunk.
    if (clip.chunk != nullptr) mix_->FreeChunk(clip.chunk);
    clip.chunk = nullptr;
  }
  running_ = false;
  // SDL lets the device play out two buffers before its thread ends, and the close waits for
  // that: about three buffers' time, which the frame loop need not spend.
  closeDueAt_ = Now() + 3.0 * double(bufferFrames_) / double(rate_);
  const MixerLibrary* mix = mix_;
  closer_ = std::thread([this, mix] {
    mix->CloseAudio();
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

void MixerAudio::Play(const std::string& name, float volumeScale) {
  if (!running_ && !Open()) return;
  auto it = clips_.find(name);
  if (it == clips_.end() || it->second.chunk == nullptr) return;
  // A free channel of its own; with every channel busy the play is dropped.
  const int channel = mix_->GroupAvailable(-1);
  if (channel < 0) return;
  mix_->Volume(channel, int(std::clamp(volumeScale, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  if (mix_->PlayChannelTimed(channel, it->second.chunk, 0, -1) < 0) return;
  // Heard in full once the clip and the device's buffers have played out.
  const double seconds = double(it->second.pcm.size() / std::size_t(channels_) + 3 * std::size_t(bufferFrames_)) / rate_;
  quietAt_ = std::max(quietAt_, Now() + seconds);
}

void MixerAudio::PlayOneShot(const AudioClip& clip, float volumeScale) {
  if (!enabled_) return;
  if (!started_) {
    // Before the first frame is on screen: played once the mixer is loaded.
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
  if (running_ && now >= quietAt_ && mix_->Playing(-1) == 0) Close();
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
