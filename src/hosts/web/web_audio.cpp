// One-shot plays on the page's WebAudio context.
#include "web_audio.h"

#include "../../services/clip_synth.h"
#include "js_bridge.h"

namespace web {

void WebAudio::Unlocked(int rate) {
  if (clipsMade_ || rate <= 0) return;
  clipsMade_ = true;
  for (const std::string& name : services::ClipNames()) {
    const std::vector<float> samples = services::SynthesizeClip(name, rate);
    if (!samples.empty()) ws_audio_clip(name.c_str(), samples.data(), int(samples.size()), rate);
  }
}

void WebAudio::PlayOneShot(const AudioClip& clip, float volumeScale) {
  // Before the first touch the page has no context to play in; nothing is queued for later.
  if (enabled_ && clipsMade_) ws_audio_play(clip.name.c_str(), volumeScale);
}

void WebAudio::SetEnabled(bool on) {
  enabled_ = on;
  if (!on) ws_audio_stop_all();
}

}  // namespace web
