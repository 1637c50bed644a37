// The word check: what a finished selection means. A word of the list spelt forwards or
// backwards is marked found, stored and sounded; anything else is cancelled.
#include <algorithm>
#include <string>

#include "flow/sound_control.h"
#include "levels/found_words.h"
#include "platform/store.h"
#include "game_play.h"
#include "palette_draw.h"

void GamePlay::CheckResult() {
  // Held for the whole check: the selection may be a word's own cell list, and what the
  // check calls must not be able to drop it from under the loops below.
  const SharedCells chosen = ChosenItems;

  std::string spelt;
  for (const ItemScr* cell : *chosen) spelt += cell->t->text();
  const std::string reversed(spelt.rbegin(), spelt.rend());

  bool completed = false;
  const auto match = std::find_if(res.begin(), res.end(), [&](const Element* label) {
    std::string word = label->text();
    std::erase(word, ' ');
    return spelt == word || reversed == word;
  });

  if (match == res.end()) {
    if (chosen->size() >= 2) ++missedChecks_;
    ResetCItems();
  } else {
    Element& label = **match;
    if (!ColorEquals(label.color(), kOpaqueBlack)) {
      label.SetColor(kOpaqueBlack);
      // Appended even when the list names it already (a word the restore marks again): the
      // list keeps every find in order, and the store's size cap bounds it. Made durable by
      // the store's next commit, not here.
      services_.store.SetString("number", WithFoundWord(services_.store.GetString("number", ""), int(match - res.begin())));
      soundControl->CorrectSound();

      const Color drawn = DrawColor(colors, services_.random, kOpaqueWhite);
      bool tookDrawn = false;
      for (ItemScr* cell : *chosen) {
        // A dragged word already carries the selection colour; only cells that were never
        // chosen (a hint, a restore) take the drawn one, and earlier words keep theirs.
        if (ColorEquals(cell->GetTxtColor(), kOpaqueWhite)) {
          cell->SetTxtColor(drawn);
          tookDrawn = true;
        }
        cell->SetOcolor();
        cell->SetOScale(Vec3::Uniform(kChosenScale));
      }
      if (!chosen->empty())
        foundLines_.push_back({chosen->front()->index(), chosen->back()->index(),
                               tookDrawn ? drawn : chosen->front()->GetTxtColor()});
      ++countWin;
      completed = countWin == kWordsPerBoard;
    }
    // The cells keep the look they have: a found word stays coloured and enlarged.
    chosen->clear();
  }

  // Only the call that finds the last word ends the level; later lifts of a finger on a
  // finished board must not sound the win again.
  if (completed) {
    soundControl->WinSound();
    WinGame();
  }
  ShowBands();
}
