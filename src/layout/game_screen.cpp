// The screen's layout: where every element sits, how it looks, and which handler each
// control is bound to. Every front end shows exactly this screen, through the app.
#include "game_screen.h"

#include <algorithm>
#include <functional>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/names.h"
#include "platform/store_links.h"

namespace {

// The helpers take the literals as they are, so that each name and text becomes a string here
// and not at every one of the screen's hundred-odd calls.
std::unique_ptr<Element> Make(const char* name, ElementKind kind, Rect rect) {
  auto e = std::make_unique<Element>(name, kind);
  e->SetRect(rect);
  return e;
}

Element* AddText(Element& parent, const char* name, Rect rect, float size, const char* text = "") {
  Element* e = parent.Add(Make(name, ElementKind::Text, rect));
  e->SetFontSize(size);
  e->SetText(text);
  return e;
}

Element* AddButton(Element& parent, const char* name, Rect rect, const char* label, Color fill,
                   Icon icon = Icon::None) {
  Element* e = parent.Add(Make(name, ElementKind::Button, rect));
  e->SetFill(fill);
  e->SetRadius(rect.h / 2);
  e->SetFontSize(32);
  e->SetText(label);
  e->SetIcon(icon);
  return e;
}

// A centred card over a dimming scrim; the scrim swallows taps meant for the screen below.
Element* AddPanel(Element& root, const char* name, Rect card) {
  Element* panel = root.Add(Make(name, ElementKind::Scrim, {0, 0, kCanvasWidth, kCanvasHeight}));
  panel->SetFill(theme::kScrim);
  panel->SetBlocksTaps(true);
  Element* c = panel->Add(Make("card", ElementKind::Card, card));
  c->SetFill(theme::kCard);
  c->SetRadius(28);
  panel->Hide();
  return c;
}

// The cell template: a tile with its letter; the tile carries the collider that the touch
// hit test finds, covering the whole cell.
std::unique_ptr<Element> MakeCellTemplate() {
  auto cell = Make("cell", ElementKind::Group, {0, 0, kTileSize, kTileSize});
  cell->SetCollider(true);
  Element* tile = cell->Add(Make("tile", ElementKind::Tile, {0, 0, kTileSize, kTileSize}));
  tile->SetFill(theme::kTile);
  tile->SetRadius(14);
  Element* letter = cell->Add(Make("letter", ElementKind::Text, {0, 0, kTileSize, kTileSize}));
  letter->SetFontSize(46);
  letter->SetColor(kOpaqueWhite);
  // One layout unit of a letter's anchored position is one cell pitch: the drop-in intro
  // starts a letter seven cells above its place.
  letter->SetUnitPixels(kTileSize + kTileGap);
  return cell;
}

// A found word's band; the screen controller places it and gives it its colour.
std::unique_ptr<Element> MakeBandTemplate() {
  auto band = Make("band", ElementKind::Band, {0, 0, 2 * theme::kBandRadius, 2 * theme::kBandRadius});
  band->SetRadius(theme::kBandRadius);
  return band;
}

}  // namespace

GameScreen::GameScreen(const HostServices& host, AudioSource& audio)
    : cellTemplate_(MakeCellTemplate()),
      bandTemplate_(MakeBandTemplate()),
      runtime_(host, BuildTree()),
      gamePlay_(runtime_.services()),
      admob_(runtime_.services()),
      ump_(runtime_.services(), gamePlay_),
      tapSwitch_(runtime_.services().store) {
  Element& root = runtime_.scene().root();
  auto find = [&](const char* at) {
    const std::string_view path(at);
    Element* e = &root;
    std::size_t start = 0;
    while (e != nullptr && start <= path.size()) {
      const std::size_t slash = path.find('/', start);
      e = e->Child(std::string(path.substr(start, slash - start)));
      if (slash == std::string_view::npos) break;
      start = slash + 1;
    }
    return e;
  };

  sound_.sound = &audio;
  sound_.click = &clips_.click;
  sound_.volume_click = theme::kVolumeClick;
  sound_.correct = &clips_.correct;
  sound_.volume_correct = theme::kVolumeCorrect;
  sound_.winSound = &clips_.win;
  sound_.volume_winSound = theme::kVolumeWin;
  sound_.introSound = &clips_.intro;
  sound_.volume_introSound = theme::kVolumeIntro;
  for (auto& star : clips_.stars) sound_.starSounds.push_back(&star);

  GamePlay& g = gamePlay_;
  g.item = cellTemplate_.get();
  g.board = find("board");
  g.levels = &levels_;
  for (int k = 0; k < 6; ++k) g.res.push_back(find(("words/word" + std::to_string(k)).c_str()));
  g.WinText = find("winPanel");
  g.colors = theme::Palette();
  g.bandColors = theme::Bands();
  g.band = bandTemplate_.get();
  g.bands = find("bands");
  g.nextbt = find("winPanel/card/next");
  g.admobControl = &admob_;
  g.words = find("words");
  g.hintBoard = find("hintBoard");
  g.noadsnow = find("noAdsNotice");
  g.nolinknow = find("noLinkNotice");
  g.nohintnow = find("noHintNotice");
  g.hintBt = find("hint");
  g.soundControl = &sound_;
  g.settingBoard = find("settingsBoard");
  g.lvl = find("counter");
  g.tle = find("title");
  for (const Picture& p : theme::Backgrounds()) g.bgs.push_back(&p);
  g.background = find("background");
  g.block = find("blocker");
  g.completeTxt = find("winPanel/card/complete");
  g.restTxt = find("winPanel/card/rest");
  g.rateBoard = find("rateBoard");
  g.muteSymbol = find("settingsBoard/card/sound/mute");
  g.moreGamesLink = kMoreGamesLink;
  admob_.gamePlay = &g;
  tapSwitch_.button = find("settingsBoard/card/tapSelect");
  tapSwitch_.gamePlay = &g;
  tapSwitch_.soundControl = &sound_;
  tapSwitch_.onFill = theme::kButton;
  tapSwitch_.offFill = theme::kButtonQuiet;

  // Controls and the handlers they are bound to.
  struct Binding {
    const char* name;
    const char* path;
    std::function<void()> onTap;
  };
  const Binding bindings[] = {
      {"next", "winPanel/card/next", [&g] { g.TapNextBt(); }},
      {"hint", "hint", [&g] { g.ShowHintBoard(); }},
      {"hint-yes", "hintBoard/card/yes", [&g] { g.YesBtHintBoard(); }},
      {"hint-no", "hintBoard/card/no", [&g] { g.NoBtHintBoard(); }},
      {"settings", "settings", [&g] { g.TapSettingBt(); }},
      {"sound", "settingsBoard/card/sound", [&g] { g.SoundSymbol(); }},
      {"rate", "settingsBoard/card/rate", [&g] { g.Rate(); }},
      {"more-games", "settingsBoard/card/moreGames", [&g] { g.MoreGame(); }},
      {"privacy", "settingsBoard/card/privacy", [this] { ump_.ReShowUMP(); }},
      {"tap-select", "settingsBoard/card/tapSelect", [this] { tapSwitch_.Toggle(); }},
      {"close-settings", "settingsBoard/card/close", [&g] { g.EscapeButton(); }},
      {"rate-board", "rateBoard/card/rate", [&g] { g.Rate(); }},
      {"close-rate", "rateBoard/card/close", [&g] { g.EscapeButton(); }},
  };
  for (const Binding& b : bindings) {
    Element* e = find(b.path);
    e->SetOnTap(b.onTap);
    controls_[b.name] = e;
  }
  // The names scripts and the measuring mode use are these, every one bound, and no other: a
  // layout that strays from the table stops at its first assembly (every test makes one).
  bool asNamed = controls_.size() == kControlNames.size();
  for (const std::string_view name : kControlNames) asNamed = asNamed && controls_.count(std::string(name)) != 0;
  if (!asNamed) std::abort();
  adSlots_["banner"] = find("bannerSlot");
  adSlots_["rect"] = find("winPanel/rectSlot");

  // What the fit moves, and how.
  const std::pair<const char*, Moves> moves[] = {
      {"background", Moves::Fill}, {"blocker", Moves::Fill},     {"settings", Moves::TopBar},
      {"title", Moves::TopBar},    {"counter", Moves::TopBar},   {"board", Moves::Play},
      {"bands", Moves::Play},      {"noLinkNotice", Moves::Side},
      {"words", Moves::Side},      {"hint", Moves::Side},        {"noAdsNotice", Moves::Side},
      {"noHintNotice", Moves::Side},
      {"bannerSlot", Moves::Banner}, {"winPanel", Moves::Fill},  {"hintBoard", Moves::Fill},
      {"settingsBoard", Moves::Fill}, {"rateBoard", Moves::Fill},
  };
  for (const auto& [name, how] : moves) {
    Element* e = find(name);
    movers_.emplace_back(e, how);
    built_[e] = e->rect();
    // A panel's card and the medium rectangle under it follow the panels' offset.
    if (how == Moves::Fill && e->kind() == ElementKind::Scrim)
      for (const auto& child : e->children()) {
        movers_.emplace_back(child.get(), Moves::Panel);
        built_[child.get()] = child->rect();
      }
  }

  // The engine's order: the catalogue and the advert controller exist before the screen
  // controller asks for a level; the consent manager starts last.
  runtime_.AddBehaviour(levels_);
  runtime_.AddBehaviour(admob_);
  runtime_.AddBehaviour(gamePlay_);
  runtime_.AddBehaviour(ump_);
  runtime_.AddBehaviour(tapSwitch_);
}

std::unique_ptr<Element> GameScreen::BuildTree() {
  auto root = Make("screen", ElementKind::Group, {0, 0, kCanvasWidth, kCanvasHeight});
  root->Add(Make("background", ElementKind::Image, {0, 0, kCanvasWidth, kCanvasHeight}));

  // Top bar: settings on the left, the title centred, the level counter in a pill on the right.
  Element* settings = AddButton(*root, "settings", {16, 12, 88, 88}, "", theme::kButtonQuiet, Icon::Gear);
  settings->SetRadius(24);
  // Centred on the board's middle, in the room the gear and the counter leave on both sides;
  // a long title is set smaller rather than broken over the board.
  AddText(*root, "title", {164, 12, 392, 88}, 44)->SetOneLine(true);
  Element* counter = AddText(*root, "counter", {556, 30, 148, 56}, 32);
  counter->SetFill(theme::kButtonQuiet);
  counter->SetRadius(28);

  // The board: 9 x 10 tiles of 72 px with 4 px gaps, the biggest thing on screen. The bands of
  // found words lie beneath it, in the same box. Letters are kept inside the board's box, so
  // the drop-in intro never draws over the top bar.
  const Rect boardBox{kBoardOrigin.x, kBoardOrigin.y, kColumns * (kTileSize + kTileGap) - kTileGap,
                      kRows * (kTileSize + kTileGap) - kTileGap};
  root->Add(Make("bands", ElementKind::Group, boardBox))->SetClipsChildren(true);
  Element* board = root->Add(Make("board", ElementKind::Group, boardBox));
  board->SetGrid({kColumns, kTileSize, kTileSize, kTileGap, kTileGap});
  board->SetClipsChildren(true);

  // The word list: three rows of two chips.
  Element* words = root->Add(Make("words", ElementKind::Group, {24, 882, 672, 168}));
  for (int k = 0; k < 6; ++k) {
    const float x = float(k % 2) * 342;
    const float y = float(k / 2) * 60;
    Element* chip = AddText(*words, ("word" + std::to_string(k)).c_str(), {x, y, 330, 48}, 30);
    chip->SetFill(theme::kChip);
    chip->SetRadius(24);
  }

  AddButton(*root, "hint", {240, 1062, 240, 80}, "Hint", theme::kButton, Icon::Bulb);
  root->Add(Make("bannerSlot", ElementKind::AdSlot, {0, kCanvasHeight - kBannerHeight, kCanvasWidth, kBannerHeight}));

  // Win panel: the completion text, the typed left-to-complete text, the next button, and the
  // medium rectangle below the card.
  {
    Element* card = AddPanel(*root, "winPanel", {60, 250, 600, 480});
    AddText(*card, "title", {0, 40, 600, 60}, 44, "Well done!");
    AddText(*card, "complete", {0, 130, 600, 50}, 36);
    AddText(*card, "rest", {20, 200, 560, 100}, 28);
    AddButton(*card, "next", {160, 340, 280, 90}, "Next", theme::kButton);
    card->parent()->Add(Make("rectSlot", ElementKind::AdSlot, {210, 760, 300, 250}));
  }
  {
    Element* card = AddPanel(*root, "hintBoard", {60, 400, 600, 360});
    AddText(*card, "title", {0, 40, 600, 50}, 40, "Need a hint?");
    AddText(*card, "question", {30, 110, 540, 90}, 30, "Watch a short video to reveal a word?");
    AddButton(*card, "yes", {330, 230, 220, 90}, "Yes", theme::kButton);
    AddButton(*card, "no", {50, 230, 220, 90}, "No", theme::kButtonQuiet);
  }
  // Where the hint's notices show: near the bottom of the board, over nothing one reads.
  for (const auto& [name, text] : {std::pair{"noAdsNotice", "No video available right now"},
                                   std::pair{"noHintNotice", "No word left to reveal"}}) {
    Element* notice = AddText(*root, name, {110, 780, 500, 70}, 28, text);
    notice->SetFill(theme::kCard);
    notice->SetRadius(35);
    notice->Hide();
  }
  {
    // Six controls, in the height the win panel takes (280 to 1000: centred, so it fits a
    // phone held sideways too).
    Element* card = AddPanel(*root, "settingsBoard", {60, 280, 600, 720});
    AddText(*card, "title", {0, 24, 600, 60}, 40, "Settings");
    Element* sound = AddButton(*card, "sound", {210, 100, 180, 110}, "", theme::kButtonQuiet, Icon::Speaker);
    sound->SetRadius(30);
    Element* mute = sound->Add(Make("mute", ElementKind::Icon, {0, 0, 180, 110}));
    mute->SetIcon(Icon::MuteSlash);
    AddButton(*card, "rate", {100, 230, 400, 80}, "Rate the game", theme::kButton, Icon::Star);
    AddButton(*card, "moreGames", {100, 326, 400, 80}, "More games", theme::kButton);
    AddButton(*card, "privacy", {100, 422, 400, 80}, "Privacy options", theme::kButtonQuiet);
    AddButton(*card, "tapSelect", {60, 518, 480, 80}, "", theme::kButtonQuiet)->SetFontSize(26);
    AddButton(*card, "close", {160, 620, 280, 80}, "Close", theme::kButtonQuiet);
  }
  {
    Element* card = AddPanel(*root, "rateBoard", {60, 420, 600, 340});
    AddText(*card, "title", {0, 40, 600, 60}, 40, "Enjoying the game?");
    AddText(*card, "ask", {30, 110, 540, 60}, 28, "A rating helps us a lot.");
    AddButton(*card, "rate", {330, 210, 220, 90}, "Rate", theme::kButton, Icon::Star);
    AddButton(*card, "close", {50, 210, 220, 90}, "Close", theme::kButtonQuiet);
  }
  {
    // Over the panels: the links are tapped on the settings and rate boards.
    Element* notice = AddText(*root, "noLinkNotice", {110, 980, 500, 70}, 28, "Could not open the link");
    notice->SetFill(theme::kCard);
    notice->SetRadius(35);
    notice->Hide();
  }
  // The input blocker: invisible, it swallows taps on the controls while the board comes in.
  Element* blocker = root->Add(Make("blocker", ElementKind::Group, {0, 0, kCanvasWidth, kCanvasHeight}));
  blocker->SetBlocksTaps(true);
  blocker->Hide();
  return root;
}

std::string GameScreen::controlName(const Element* e) const {
  for (const auto& [name, control] : controls_)
    if (control == e) return name;
  return "";
}

Element* GameScreen::control(const std::string& name) const {
  auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : it->second;
}

Element* GameScreen::adSlot(const std::string& name) const {
  auto it = adSlots_.find(name);
  return it == adSlots_.end() ? nullptr : it->second;
}

float CanvasScaleFor(float width, float height, SafeInsets insets) {
  const float upright = std::min(width / kCanvasWidth, height / kCanvasHeight);
  // Side by side only where that makes the board bigger: screens well wider than tall.
  const float wide = std::min((width - insets.left - insets.right) / kWideWidth,
                              (height - insets.top - insets.bottom) / kWideHeight);
  return std::max(std::max(upright, wide), 1e-3f);
}

namespace {

// Side by side: the board at the whole safe height on the left, as large as the screen's
// height allows (a phone held sideways would otherwise show the upright screen a third of
// its size); the design's column, top bar over word list and hint over banner, beside it.
ScreenFit FitWide(Vec2 canvas, SafeInsets safe) {
  ScreenFit f;
  f.wide = true;
  f.canvas = {std::max(canvas.x, kWideWidth), std::max(canvas.y, kWideHeight)};
  const float left = safe.left, right = f.canvas.x - safe.right;
  const float top = safe.top, bottom = f.canvas.y - safe.bottom, height = bottom - top;
  // The board's box is the design's (20, 110) to (700, 866).
  const float boardX = left + kWideMargin, boardY = top + std::max((height - 756) / 2, 0.0f);
  f.play = {boardX - 20, boardY - 110};
  // The column, centred in what the board leaves.
  const float columnFrom = boardX + 680 + 2 * kWideMargin;
  const float columnX = columnFrom + std::max((right - kWideMargin - columnFrom - kCanvasWidth) / 2, 0.0f);
  f.topBar = {columnX, top};
  f.banner = {columnX, bottom - kBannerHeight, kCanvasWidth, kBannerHeight};
  // The word list and the hint (882 to 1142 in the design) centred between the top bar and
  // the banner.
  const float between = (bottom - kBannerHeight) - (top + 100);
  f.side = {columnX, top + 100 + std::max((between - 260) / 2, 0.0f) - 882};
  // Cards centred on the whole safe area; the tallest (the win panel with its rectangle,
  // 250 to 1010) fits the least height.
  f.panels = {left + (right - left - kCanvasWidth) / 2, top + (height - kCanvasHeight) / 2};
  // A full-screen advert's content (20 to 1020 of the design) shrunk to the height if need be.
  f.advertScale = std::min(1.0f, height / 1000);
  f.advert = {left + (right - left - kCanvasWidth * f.advertScale) / 2,
              top + (height - 1000 * f.advertScale) / 2 - 20 * f.advertScale};
  return f;
}

}  // namespace

ScreenFit FitScreen(Vec2 canvas, SafeInsets safe) {
  // The upright design is never shorter than its own height; a canvas that is, is wide.
  if (canvas.y < kCanvasHeight && canvas.x > canvas.y) return FitWide(canvas, safe);
  ScreenFit f;
  f.canvas = {std::max(canvas.x, kCanvasWidth), std::max(canvas.y, kCanvasHeight)};
  // The design's column, centred across the safe width.
  const float left = safe.left + (f.canvas.x - safe.left - safe.right - kCanvasWidth) / 2;
  const float top = safe.top, bottom = f.canvas.y - safe.bottom;
  f.banner = {left, bottom - kBannerHeight, kCanvasWidth, kBannerHeight};
  f.topBar = {left, top};
  // The board, word list and hint centred between the top bar and the banner: the height a
  // longer screen has beyond the design goes half above them, half below.
  const float extra = (f.banner.y - top) - (kCanvasHeight - kBannerHeight);
  f.play = {left, top + std::max(extra, 0.0f) / 2};
  f.side = f.play;
  // Panels and full-screen overlays centred in the whole safe area.
  f.panels = {left, top + std::max(bottom - top - kCanvasHeight, 0.0f) / 2};
  f.advert = f.panels;
  return f;
}

void GameScreen::Fit(Vec2 canvas, SafeInsets safe) {
  fit_ = FitScreen(canvas, safe);
  const Rect whole{0, 0, fit_.canvas.x, fit_.canvas.y};
  runtime_.scene().root().SetRect(whole);
  for (const auto& [e, how] : movers_) {
    const Rect b = built_.at(e);
    switch (how) {
      case Moves::Fill:
        e->SetRect(whole);
        break;
      case Moves::TopBar:
        e->SetRect({b.x + fit_.topBar.x, b.y + fit_.topBar.y, b.w, b.h});
        break;
      case Moves::Play:
        e->SetRect({b.x + fit_.play.x, b.y + fit_.play.y, b.w, b.h});
        break;
      case Moves::Side:
        e->SetRect({b.x + fit_.side.x, b.y + fit_.side.y, b.w, b.h});
        break;
      case Moves::Panel:
        e->SetRect({b.x + fit_.panels.x, b.y + fit_.panels.y, b.w, b.h});
        break;
      case Moves::Banner:
        e->SetRect(fit_.banner);
        break;
    }
  }
}

std::unique_ptr<GameScreen> AssembleGameScreen(const HostServices& host, AudioSource& audio, int introStyle,
                                               bool reducedMotion) {
  auto screen = std::make_unique<GameScreen>(host, audio);
  screen->gamePlay().ForceIntroStyle(introStyle);
  screen->runtime().tweens().SetReducedMotion(reducedMotion);
  screen->Boot();
  return screen;
}
