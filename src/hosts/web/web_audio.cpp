// One-shot plays on the page's WebAudio context.
#include "web_audio.h"

#include <algorithm>

#include "js_bridge.h"

namespace web {

int WebAudio::MakeClipPart(int index, int rate, int samples) {
  if (!Known(index) || rate <= 0) return 0;
  if (made_[index]) return 2;  // a play asked for it before its turn came
  if (partIndex_ != index) {
    part_ = std::make_unique<services::ClipSynthesis>(services::ClipNames()[index], rate);
    partIndex_ = index;
    partRate_ = rate;
  }
  if (!part_->Continue(std::size_t(std::max(samples, 1)))) return 1;
  Hand(index, partRate_, part_->Take());
  return 2;
}

bool WebAudio::MakeClip(int index, int rate) {
  if (!Known(index) || rate <= 0) return false;
  if (made_[index]) return true;
  if (partIndex_ == index) {
    // Begun in idle moments: finished at its own rate (playing resamples).
    while (!part_->Continue(std::size_t(1) << 30)) {
    }
    Hand(index, partRate_, part_->Take());
  } else {
    Hand(index, rate, services::SynthesizeClip(services::ClipNames()[index], rate));
  }
  return true;
}

bool WebAudio::Known(int index) {
  const std::size_t count = services::ClipNames().size();
  if (made_.size() != count) made_.assign(count, false);
  return index >= 0 && index < int(count);
}

void WebAudio::Hand(int index, int rate, std::vector<float> samples) {
  made_[index] = true;
  if (partIndex_ == index) {
    part_.reset();
    partIndex_ = -1;
  }
  if (!samples.empty()) ws_audio_clip(services::ClipNames()[index].c_str(), samples.data(), int(samples.size()), rate);
}

void WebAudio::PlayOneShot(const AudioClip& clip, float volumeScale) {
  // Before the first touch the page has no context to play in: it skips the play, and nothing
  // is queued for later. Once it has one, a clip the page's idle moments have not reached yet
  // (a busy page has none) is made now, so its sound is not lost.
  if (!enabled_) return;
  const int rate = ws_audio_rate();
  if (rate > 0) {
    const std::vector<std::string>& names = services::ClipNames();
    const auto it = std::find(names.begin(), names.end(), clip.name);
    if (it != names.end()) MakeClip(int(it - names.begin()), rate);
  }
  ws_audio_play(clip.name.c_str(), volumeScale);
}

void WebAudio::SetEnabled(bool on) {
  enabled_ = on;
  if (!on) ws_audio_stop_all();
}

}  // namespace web
