// The sound-effect player: one one-shot play per operation, with its clip and volume, and
// nothing while the source is off.
#include <gtest/gtest.h>

#include <functional>

#include "flow/sound_control.h"
#include "hosts/headless/recorders.h"

namespace {

// The player is wired to its neighbours by address, so a copied Fixture would still point into the
// original; each test builds its own in place. The four volumes all differ, so a clip played at
// another's volume shows up.
struct Fixture {
  RecordingAudio audio;
  AudioClip click{"click"}, correct{"correct"}, win{"win"}, intro{"intro"}, star0{"star0"}, star1{"star1"};
  SoundControl sounds;
  Fixture() {
    sounds.sound = &audio;
    sounds.click = &click;
    sounds.volume_click = 0.6f;
    sounds.correct = &correct;
    sounds.volume_correct = 0.9f;
    sounds.winSound = &win;
    sounds.volume_winSound = 0.8f;
    sounds.introSound = &intro;
    sounds.volume_introSound = 0.7f;
    sounds.starSounds = {&star0, &star1};
  }
  std::vector<RecordingAudio::Play> Heard() {
    // The frame is closed before the plays are read, so call this after the operations under test.
    audio.EndFrame();
    return audio.heardWithVolumes();
  }
};

TEST(SoundControl, EachOperationPlaysItsClipAtItsVolume) {
  const struct {
    const char* name;
    std::function<void(SoundControl&)> play;
    const char* clip;
    float volume;
  } cases[] = {
      {"ClickSound", [](SoundControl& s) { s.ClickSound(); }, "click", 0.6f},
      {"CorrectSound", [](SoundControl& s) { s.CorrectSound(); }, "correct", 0.9f},
      {"WinSound", [](SoundControl& s) { s.WinSound(); }, "win", 0.8f},
      {"IntroSound", [](SoundControl& s) { s.IntroSound(); }, "intro", 0.7f},
      // Star clips ignore every volume field.
      {"StarSound(0)", [](SoundControl& s) { s.StarSound(0); }, "star0", 1.0f},
      {"StarSound(1)", [](SoundControl& s) { s.StarSound(1); }, "star1", 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture for each case keeps earlier plays out of the count of one.
    Fixture f;
    c.play(f.sounds);
    const auto heard = f.Heard();
    // Stops the test here if nothing was heard, since heard[0] is read next.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].clip, c.clip);
    EXPECT_FLOAT_EQ(heard[0].volume, c.volume);
  }
}

// Two clicks and a correct give three entries in call order: the repeated click is neither merged
// with the first nor cut off by it.
TEST(SoundControl, PlaysOverlapAndNothingIsRefused) {
  Fixture f;
  f.sounds.ClickSound();
  f.sounds.ClickSound();
  f.sounds.CorrectSound();
  const auto heard = f.Heard();
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].clip, "click");
  EXPECT_EQ(heard[1].clip, "click");
  EXPECT_EQ(heard[2].clip, "correct");
}

TEST(SoundControl, PlaysNothingItCannot) {
  Fixture f;
  // The fixture has two star clips, so 0 and 1 are valid, and -1 and 2 are the nearest indices
  // outside.
  f.sounds.StarSound(-1);
  f.sounds.StarSound(2);
  f.sounds.winSound = nullptr;
  f.sounds.WinSound();
  EXPECT_TRUE(f.Heard().empty());

  // Muted requests are dropped, not kept for when sound comes back.
  f.audio.SetEnabled(false);
  f.sounds.ClickSound();
  f.audio.SetEnabled(true);
  // Read only after sound is back on, so a click held over from the muted spell would appear here.
  EXPECT_TRUE(f.Heard().empty());

  // With no expectation to check, this passes simply by returning without a crash.
  SoundControl unwired;
  unwired.ClickSound();  // no source: nothing to play through
}

}  // namespace
