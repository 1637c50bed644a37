// The game screen controller: holds the screen's elements, the catalogue, the sound player and
// the advert controller; owns the board's cells, the selection and the found-word state.
// Its operations are defined with the subject they belong to:
//   board/  start-up and board creation, the selection, the word check
//   levels/ the found-word list, the level intro and restore
//   flow/   level completion, the hint, settings and links
//   ads/    the advert start-up
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "platform/color.h"
#include "platform/element.h"
#include "platform/sequence.h"
#include "platform/services.h"
#include "dir.h"
#include "item_scr.h"

class Levels;
class SoundControl;
class AdmobControl;

// A selection or a word's cells. Shared, because the restore makes the selection the very
// list of a word's cells; sharing keeps it alive when the next board drops its lists.
using SharedCells = std::shared_ptr<CellList>;

// The words hidden in every board.
inline constexpr int kWordsPerBoard = 6;

class GamePlay : public Behaviour {
 public:
  explicit GamePlay(const Services& services);

  // ---- Supplied by the screen's layout; the code never assigns them. ----
  Element* item = nullptr;  // the cell template
  Element* board = nullptr;
  Levels* levels = nullptr;
  std::vector<Element*> res;  // the six word-list labels
  Element* WinText = nullptr;
  std::vector<Color> colors;  // the palette
  // The band drawn under a word of each palette colour, index-aligned with `colors`.
  std::vector<Color> bandColors;
  Element* band = nullptr;   // the band template: a found word's or the selection's place
  Element* bands = nullptr;  // where the bands are drawn, under the board
  Element* nextbt = nullptr;
  AdmobControl* admobControl = nullptr;
  Element* words = nullptr;
  Element* hintBoard = nullptr;
  Element* noadsnow = nullptr;
  Element* nolinknow = nullptr;  // the notice that a link could not be opened
  Element* nohintnow = nullptr;  // the notice that no word is left for a hint to reveal
  Element* hintBt = nullptr;
  SoundControl* soundControl = nullptr;
  Element* settingBoard = nullptr;
  Element* lvl = nullptr;
  Element* tle = nullptr;
  std::vector<const Picture*> bgs;
  Element* background = nullptr;
  Element* block = nullptr;
  Element* completeTxt = nullptr;
  Element* restTxt = nullptr;
  Element* rateBoard = nullptr;
  Element* muteSymbol = nullptr;
  std::string moreGamesLink;  // the store page of the maker's games

  // ---- Engine entry points. ----
  void Awake() override;   // the screen is created
  void Start() override;   // the screen starts
  void Update() override;  // the per-frame touch loop

  // ---- Board creation. ----
  void CreatBoard(int level, bool test);

  // ---- Selection. ----
  void OnFingerDown2D();
  void OnFingerDown();
  void OnFingerUp();
  CellList& GetChosenItem() { return *ChosenItems; }
  Dir GetDir() const { return dirText; }
  void SetDir(Dir d) { dirText = d; }
  Color GetColor() const { return c; }
  void SetColor();
  void ResetCItems();
  void ResetApart(int s);
  void ResetItem(int i);

  // ---- Selecting without dragging: the first letter, then the last. ----
  // What activating a letter did: it became the line's start, it cancelled the start, or it
  // ended a line that was checked as a lift would check it.
  enum class TapOutcome { None, Started, Cancelled, Checked };
  // Activates the cell at `index` (0 to 89): a start, then a letter in a straight line from it
  // selects that line and checks it; the start again cancels; a letter off every line from
  // the start becomes the new start.
  TapOutcome ActivateCell(int index);
  // Whether a tap on the board (a touch that ends on the cell it began on) acts as above;
  // a drag selects as always.
  void SetTapFirstAndLast(bool on);
  bool tapFirstAndLast() const { return tapFirstAndLast_; }
  // The cell waiting for the line's last letter, or -1.
  int lineStart() const;
  // Checks of two or more letters that spelt no word.
  int missedChecks() const { return missedChecks_; }

  // ---- Word check. ----
  void CheckResult();

  // ---- Level completion. ----
  void AfterAd();
  void ShowNextBt();
  void TapNextBt();
  void HideWinText();

  // ---- Hint. ----
  void ShowHintBoard();
  void NoBtHintBoard();
  void YesBtHintBoard();
  void ShowRewardedVideo();
  void RewardAds();

  // ---- Settings, sound, rating, links. ----
  void EscapeButton();
  // Whether EscapeButton would close a board now (the win panel is not one it closes).
  bool EscapeCloses() const;
  void TapSettingBt();
  void SoundSymbol();
  void Rate();
  void MoreGame();
  // A link handed to the system that it then failed to open (a host that opens links off the
  // frame loop learns so later): shows the same notice as a link refused at once.
  void LinkNotOpened();

  // ---- Advert start-up. ----
  void RequestAds();

  // ---- Found-word bands. ----
  // Where a found word lies: the cells its selection ran from and to, and its colour.
  struct FoundLine {
    int first, last;
    Color color;
  };
  const std::vector<FoundLine>& foundLines() const { return foundLines_; }

  // ---- Read-only views for hosts and tests. ----
  const Services& services() const { return services_; }
  const std::vector<ItemScr*>& cells() const { return allItem; }
  const CellList& selection() const { return *ChosenItems; }
  const std::vector<SharedCells>& wordCells() const { return wordsList; }
  int foundCount() const { return countWin; }
  int level() const { return lvlNumber; }
  const std::string& state() const { return stateGame; }
  // Whether this board's intro has ended (its letters in, the words found before a restart back).
  bool introFinished() const { return introFinished_; }
  int boardsShown() const { return countShowRate; }
  // Forces the intro style of later boards (1 to 3); 0 draws it at random.
  void ForceIntroStyle(int style) { forcedIntroStyle_ = style; }

 private:
  // Bands: the elements follow the found lines and the selection.
  void ShowBands();
  void PlaceBand(Element& e, const ItemScr& first, const ItemScr& last, Color word);
  // Selection.
  void TouchInput();
  void FollowPointer(Vec2 fromScreen);
  // A touch began with a line's start waiting: true when the touch is spent on it.
  bool TapOnWaitingLine();
  // Found-word list.
  std::vector<int> GetSaveNumber(const std::string& value);
  // Intro and restore.
  Sequence EffectT(std::vector<SharedCells> listword, std::vector<int> listnumber);
  void ShowPLevel(const std::vector<SharedCells>& ts, const std::vector<int>& nb);
  void FinishIntro(const std::vector<SharedCells>& listword, const std::vector<int>& listnumber, int rateEvery);
  // Completion.
  void WinGame();
  Sequence EffectShowText(Element* t, std::string _t);
  // Hint.
  void RewardShowWord();
  bool HintLeft() const;
  // Settings.
  void DisableSound();
  void EnableSound();
  void ShowRatePopup();
  void OpenLink(const std::string& url);
  // Shows a notice for a moment and a half.
  void FlashNotice(Element* notice);

  const Services& services_;

  std::vector<ItemScr*> allItem;
  SharedCells ChosenItems;
  Dir dirText = Dir::None;
  int countWin = 0;
  Color c{};
  std::vector<SharedCells> wordsList;
  std::vector<FoundLine> foundLines_;
  std::vector<Element*> bandPool_;
  int lvlNumber = 1;
  int totalLevel = 100;
  int rateBool = 0;
  int countShowRate = 0;
  std::string txtLeft = " levels left to complete the game.";
  std::string txtLeft2 = " level left to complete the game.";
  std::string txtNewLevels = "New levels will be coming soon.";
  std::string stateGame = "play";
  int forcedIntroStyle_ = 0;
  bool introFinished_ = false;
  bool tapFirstAndLast_ = false;
  int lineStart_ = -1;
  // The touch that ended or cancelled a line by a tap is over for the board until it lifts.
  bool tapTouchDone_ = false;
  // The touch began on the waiting start: lifted there, it cancels the start; moved on, it
  // drags from it.
  bool cancelOnLift_ = false;
  int missedChecks_ = 0;
  // Reveals earned and not yet made: the words they will take are not for sale again.
  int pendingReveals_ = 0;

  static constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
};
