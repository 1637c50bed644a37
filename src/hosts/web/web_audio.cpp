// One-shot plays on the page's WebAudio context.
#include "web_audio.h"

#include <algorithm>

#include "js_bridge.h"

namespace web {

int WebAudio::MakeClipPart(int index, int rate, int samples) {
  const std::vector<std::string>& names = services::ClipNames();
  if (index < 0 || index >= int(names.size()) || rate <= 0) return 0;
  if (made_ & (1u << index)) return 2;  // a play asked for it before its turn came
  Begin(index, rate);
  if (!part_.Continue(std::size_t(std::max(samples, 1)))) return 1;
  Hand(index, partRate_, part_.Take());
  return 2;
}

void WebAudio::MakeNow(int index, int rate) {
  if (made_ & (1u << index)) return;
  Begin(index, rate);
  // One begun in idle moments is finished at its own rate (playing resamples).
  while (!part_.Continue(std::size_t(1) << 30)) {
  }
  Hand(index, partRate_, part_.Take());
}

void WebAudio::Begin(int index, int rate) {
  // Clip `index` unless it is the one being made (which goes on at the rate it began at).
  if (partIndex_ == index) return;
  part_ = services::ClipSynthesis(services::ClipNames()[index], rate);
  partIndex_ = index;
  partRate_ = rate;
}

void WebAudio::Hand(int index, int rate, const std::vector<float>& samples) {
  made_ |= 1u << index;
  partIndex_ = -1;
  if (!samples.empty()) ws_audio_clip(services::ClipNames()[index].c_str(), samples.data(), int(samples.size()), rate);
}

void WebAudio::PlayOneShot(const AudioClip& clip, float volumeScale) {
  // Before the first touch the page has no context to play in: it skips the play, and nothing
  // is queued for later. Once it has one, a clip the page's idle moments have not reached yet
  // (a busy page has none) is made now, so its sound is not lost.
  if (!enabled_) return;
  const int rate = ws_audio_rate();
  const std::vector<std::string>& names = services::ClipNames();
  for (std::size_t k = 0; rate > 0 && k < names.size(); ++k) {
    if (names[k] == clip.name) MakeNow(int(k), rate);
  }
  ws_audio_play(clip.name.c_str(), volumeScale);
}

void WebAudio::SetEnabled(bool on) {
  enabled_ = on;
  if (!on) ws_audio_stop_all();
}

}  // namespace web
