// The level intro: brings a new board's letters in with one of three animations, lifts the
// input blocker, restores the words found before a restart, and now and then offers the
// rate board.
#include "board/game_play.h"
#include "flow/sound_control.h"
#include "platform/random.h"
#include "platform/tween.h"

#include <algorithm>

Sequence GamePlay::EffectT(std::vector<SharedCells> listword, std::vector<int> listnumber) {
  soundControl->IntroSound();
  const int style = forcedIntroStyle_ != 0 ? forcedIntroStyle_ : services_.random.Range(1, 4);
  Tweens& tweens = services_.tweens;

  if (style == 1 || style == 2) {
    for (ItemScr* cell : allItem) {
      Element& letter = *cell->t;
      letter.Show();
      if (style == 1) {
        // Letters grow in from half size.
        letter.SetScale(Vec3::Uniform(0.5f));
        tweens.ScaleTo(letter, Vec3::Uniform(1), 1.0f, Ease::OutBounce);
      } else {
        // Letters drop in from seven units above their place.
        const Vec3 home = letter.anchoredPosition();
        letter.SetAnchoredPosition({home.x, home.y + 7, home.z});
        tweens.MoveAnchoredTo(letter, {home.x, home.y, 0}, 1.0f, Ease::OutBounce);
      }
    }
    // The rate board comes up on every 8th board under the first style, every 5th under the others.
    const int rateEvery = style == 1 ? 8 : 5;
    // Both calls are made here, with the board: made a second later inside the first, the
    // second copied the word lists in the middle of the intro's frames.
    tweens.DelayedCall(1.0f, [this] { block->Hide(); });
    tweens.DelayedCall(2.0f, [this, listword = std::move(listword), listnumber = std::move(listnumber), rateEvery] {
      FinishIntro(listword, listnumber, rateEvery);
    });
  } else {
    // One letter at a time.
    for (ItemScr* cell : allItem) {
      co_await WaitSeconds{0.01f};
      cell->t->Show();
      if (cell == allItem.back()) FinishIntro(listword, listnumber, 5);
    }
  }
  co_await WaitFrame{};
}

void GamePlay::FinishIntro(const std::vector<SharedCells>& listword, const std::vector<int>& listnumber, int rateEvery) {
  block->Hide();
  ShowPLevel(listword, listnumber);
  introFinished_ = true;
  if (countShowRate % rateEvery == 0) ShowRatePopup();
}

void GamePlay::ShowPLevel(const std::vector<SharedCells>& ts, const std::vector<int>& nb) {
  // A drag held while the restore runs would lose its selection to the restored words and
  // leave its cells coloured and enlarged: it is let go first.
  const bool restores = std::any_of(nb.begin(), nb.end(), [&](int i) { return i >= 0 && std::size_t(i) < ts.size(); });
  if (restores && !ChosenItems->empty()) ResetCItems();
  for (int i : nb) {
    // Indexes come from the store; one that names no word of this board is passed over.
    if (i < 0 || std::size_t(i) >= ts.size()) continue;
    // The selection becomes the word's own cell list, so the check marks exactly that word.
    ChosenItems = ts[std::size_t(i)];
    CheckResult();
  }
}
