// The game screen's start-up and the building of a level's board.
#include <algorithm>
#include <vector>

#include "ads/admob_control.h"
#include "flow/sound_control.h"
#include "levels/levels.h"
#include "platform/frame_loop.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/tween.h"
#include "game_play.h"

namespace {
// A list with room for the longest line on the board, so a selection growing cell by cell
// (the selection is at times a word's own list) allocates nothing in the frames of a drag.
SharedCells NewCellList() {
  auto cells = std::make_shared<CellList>();
  cells->reserve(std::size_t(std::max(kColumns, kRows)));
  return cells;
}
}  // namespace

GamePlay::GamePlay(const Services& services) : services_(services), ChosenItems(NewCellList()) {
  foundLines_.reserve(std::size_t(kWordsPerBoard));  // a band a word: the frame a word is found allocates nothing
}

void GamePlay::Awake() {
  allItem.clear();
  ChosenItems = NewCellList();
  countWin = 0;
  WinText->Hide();
  // The store is outside input: a level the catalogue does not have would leave the screen
  // without a board, so it is brought back into range.
  totalLevel = 100;
  lvlNumber = std::clamp(services_.store.GetInt("level", 1), 1, totalLevel);
  rateBool = services_.store.GetInt("rate", 0);
  countShowRate = 0;
}

void GamePlay::Start() {
  services_.frameLoop.SetTargetFrameRate(120);
  CreatBoard(lvlNumber, false);
  // Applied after the first board, so the first intro sound is asked for before a stored
  // "off" silences the source.
  if (services_.store.GetInt("soundState", 0) != 0) {
    muteSymbol->Show();
    soundControl->sound->SetEnabled(false);
  } else {
    muteSymbol->Hide();
    soundControl->sound->SetEnabled(true);
  }
}

void GamePlay::CreatBoard(int level, bool test) {
  Random& random = services_.random;
  stateGame = "play";
  introFinished_ = false;
  block->Show();
  background->SetPicture(bgs[std::size_t(random.Range(0, int(bgs.size())))]);
  rateBoard->Hide();
  ++countShowRate;
  lvl->SetText(std::to_string(level) + "/" + std::to_string(totalLevel));
  lvl->SetScale(Vec3::Uniform(0));
  services_.tweens.ScaleTo(*lvl, Vec3::Uniform(1), 0.45f, Ease::OutBack);
  tle->SetText(levels->GetLevelTle()[std::size_t(level - 1)]);
  countWin = 0;
  admobControl->ShowBanner();
  words->Show();
  hintBoard->Hide();
  noadsnow->Hide();
  nolinknow->Hide();
  nohintnow->Hide();
  hintBt->Show();
  wordsList.clear();
  foundLines_.clear();
  if (bands != nullptr) bands->Show();

  const std::vector<std::string>& levelWords = levels->GetLevelRes(level);
  const std::vector<PAC>& placements = levels->GetLevelPos(level);
  for (std::size_t k = 0; k < levelWords.size() && k < res.size(); ++k) {
    res[k]->SetColor(kOpaqueWhite);
    res[k]->SetText(levelWords[k]);
  }

  if (!allItem.empty()) {
    for (ItemScr* cell : allItem) {
      cell->ResetColor();
      cell->SetOcolor();
      // A new board starts plain: letters found on the last one would otherwise stay enlarged,
      // and a cancelled selection would grow them back to the found size.
      cell->SetOScale(Vec3::Uniform(1));
      cell->t->SetScale(Vec3::Uniform(1));
      cell->t->Hide();
    }
  } else {
    allItem.reserve(kCells);
    for (int i = 0; i < kCells; ++i) {
      Element* copy = services_.scene.Instantiate(*item, *board);
      auto cell = std::make_unique<ItemScr>();
      cell->t = copy->Child("letter");
      cell->background = copy->Child("tile");
      cell->SetGP(this);
      cell->SetPos(IndexToPos(i));
      cell->t->Hide();
      allItem.push_back(cell.get());
      copy->Attach(std::move(cell));
    }
  }

  // Which cells a word covers, by index; the others get random letters.
  std::vector<bool> used(allItem.size(), false);
  for (std::size_t k = 0; k < placements.size(); ++k) {
    SharedCells cells = NewCellList();
    std::string word = levelWords[k];
    std::erase(word, ' ');
    for (int index : PlacementWalk(placements[k].pos, placements[k].d, int(word.size()))) {
      cells->push_back(allItem[std::size_t(index)]);
      used[std::size_t(index)] = true;
    }
    if (test) {
      const Color tint = colors[std::size_t(random.Range(0, int(colors.size())))];
      for (ItemScr* cell : *cells) cell->SetTxtColor(tint);
    }
    for (std::size_t j = 0; j < cells->size(); ++j) (*cells)[j]->SetTxt(std::string(1, word[j]));
    wordsList.push_back(std::move(cells));
  }
  for (std::size_t i = 0; i < allItem.size(); ++i)
    if (!used[i]) allItem[i]->SetTxt(std::string(1, kAlphabet[random.Range(0, 26)]));

  ShowBands();
  services_.sequences.StartSequence(EffectT(wordsList, GetSaveNumber(services_.store.GetString("number", ""))));

  if (admobControl->countWin >= 1 && admobControl->countWin % 2 == 0) {
    admobControl->HideRetancleBanner();
    admobControl->requestRetancleBanner_3Floors();
  }
}
