// One-shot plays on the page's WebAudio context.
#include "web_audio.h"

#include <algorithm>

#include "services/clip_synth.h"
#include "js_bridge.h"

namespace web {

bool WebAudio::MakeClip(int index, int rate) {
  const std::vector<std::string>& names = services::ClipNames();
  if (index < 0 || index >= int(names.size()) || rate <= 0) return false;
  if (made_.size() != names.size()) made_.assign(names.size(), false);
  if (made_[index]) return true;  // a play asked for it before its idle moment came
  made_[index] = true;
  const std::vector<float> samples = services::SynthesizeClip(names[index], rate);
  if (!samples.empty()) ws_audio_clip(names[index].c_str(), samples.data(), int(samples.size()), rate);
  return true;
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
