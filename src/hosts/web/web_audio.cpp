// One-shot plays on the page's WebAudio context.
#include "web_audio.h"

#include "services/clip_synth.h"
#include "js_bridge.h"

namespace web {

bool WebAudio::MakeClip(int index, int rate) {
  const std::vector<std::string>& names = services::ClipNames();
  if (index < 0 || index >= int(names.size()) || rate <= 0) return false;
  const std::vector<float> samples = services::SynthesizeClip(names[index], rate);
  if (!samples.empty()) ws_audio_clip(names[index].c_str(), samples.data(), int(samples.size()), rate);
  return true;
}

void WebAudio::PlayOneShot(const AudioClip& clip, float volumeScale) {
  // Before the first touch the page has no context to play in, and a clip not made yet has
  // nothing to play: the page skips the play; nothing is queued for later.
  if (enabled_) ws_audio_play(clip.name.c_str(), volumeScale);
}

void WebAudio::SetEnabled(bool on) {
  enabled_ = on;
  if (!on) ws_audio_stop_all();
}

}  // namespace web
