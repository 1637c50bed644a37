// The accessible tree of the screen and the announcements, built from the scene the app keeps.
#include "screen_mirror.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <cstdint>
#include <cstdlib>

#include "draw/overlays.h"
#include "engine/touch_input.h"
#include "layout/game_screen.h"
#include "demo_overlay.h"
#include "keyboard_focus.h"

namespace app {
namespace {

// Labels past the sixth are not listed. Six is also the total spoken after a found word and the
// count that picks kLevelTickMs.
constexpr int kWords = 6;

Rect Union(Rect a, Rect b) {
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Offset(Rect r, Vec2 by) { return {r.x + by.x, r.y + by.y, r.w, r.h}; }

// A listed word may hold spaces that the grid has no cells for: ICE CREAM has to match the
// spelling ICECREAM.
std::string WithoutSpaces(std::string s) {
  std::erase(s, ' ');
  return s;
}

// The label's colour is the record of a found word here, which is one reason Content() mixes
// colours into its hash.
bool Found(const Element& label) { return ColorEquals(label.color(), kOpaqueBlack); }

// "7/100" as it is said: "level 7 of 100" (capitalised to stand alone).
std::string CounterWords(const std::string& counter, bool alone = true) {
  const std::size_t slash = counter.find('/');
  if (slash == std::string::npos) return counter;
  return (alone ? "Level " : "level ") + counter.substr(0, slash) + " of " + counter.substr(slash + 1);
}

}  // namespace

Rect ScreenMirror::Page(Rect c) const {
  const float s = app_.cameraScale(), ratio = std::max(app_.pixelRatio(), 1e-3f);
  // The canvas starts at the surface's corner.
  return {c.x * s / ratio, c.y * s / ratio, c.w * s / ratio, c.h * s / ratio};
}

// Boxes come in as canvas units and are converted here, so callers must not convert them first. A
// checked of 0 or 1 is a switch's state, -1 means the node has none.
void ScreenMirror::Add(std::string id, std::string role, std::string name, std::string parent, Rect canvas, int checked,
                       bool selected) {
  nodes_.push_back({std::move(id), std::move(role), std::move(name), std::move(parent), checked, selected, Page(canvas)});
}

std::string ScreenMirror::ControlName(const Element& e) const {
  GameScreen& s = app_.screen();
  if (&e == s.control("settings")) return "Settings";
  if (&e == s.control("sound")) return "Sound";
  if (&e == s.control("tap-select")) return TapSelectSwitch::kLabel;
  return e.text();
}

bool ScreenMirror::BoardTakesInput() const {
  const Element* board = app_.screen().root().Child("board");
  return board != nullptr && board->IsShownInHierarchy() && !screenInert_;
}

// Finds the words that run through each cell, then adds the grid, its rows and their cells,
// parents before children. Past the empty check it indexes kRows times kColumns cells, so a board
// must be filled completely.
void ScreenMirror::AddGrid() {
  GameScreen& s = app_.screen();
  const GamePlay& g = s.gamePlay();
  const Element* board = s.root().Child("board");
  if (board == nullptr || !board->IsShownInHierarchy() || g.cells().empty()) return;
  const auto& cells = g.cells();
  // The words each found line runs through, by cell.
  std::vector<std::string> foundIn(cells.size());
  for (const GamePlay::FoundLine& line : g.foundLines()) {
    const Vec2 a = cells[std::size_t(line.first)]->GetPos(), b = cells[std::size_t(line.last)]->GetPos();
    const int dx = int(b.x) - int(a.x), dy = int(b.y) - int(a.y);
    // The signs of the differences give the direction, the larger distance the number of steps: dx
    // 3 and dy 3 make unit (1, 1) and 3 steps, so the loops below visit 4 cells, both ends
    // included.
    const Step unit{(dx > 0) - (dx < 0), (dy > 0) - (dy < 0)};
    const int steps = std::max(std::abs(dx), std::abs(dy));
    std::string spelt;
    for (int k = 0; k <= steps; ++k) spelt += cells[std::size_t(line.first + k * unit.index())]->t->text();
    const std::string reversed(spelt.rbegin(), spelt.rend());
    // The line may run against the word's reading direction, so both spellings are tried. A match
    // takes the label's own text, spaces kept; without one the letters as spelt are used.
    std::string word = spelt;
    for (const Element* label : g.res)
      if (WithoutSpaces(label->text()) == spelt || WithoutSpaces(label->text()) == reversed) word = label->text();
    for (int k = 0; k <= steps; ++k) {
      std::string& in = foundIn[std::size_t(line.first + k * unit.index())];
      in += (in.empty() ? "" : " and ") + word;
    }
  }
  Add("board", "grid", "Letters", "screen", board->CanvasRect());
  const CellList& chosen = g.selection();
  for (int row = 0; row < kRows; ++row) {
    const std::string rowId = "row-" + std::to_string(row + 1);
    // The row is kept by index because adding its cells may move the vector's storage, which would
    // leave a reference dangling. Its box starts as the first cell's and grows by union with the
    // others.
    const std::size_t at = nodes_.size();
    Add(rowId, "row", "", "board", cells[std::size_t(row * kColumns)]->t->parent()->CanvasRect());
    for (int column = 0; column < kColumns; ++column) {
      // The id carries this index from 0, which Activate() reads back, while the spoken place
      // counts from 1: with 9 columns, row 2 and column 4 make cell-22, said as row 3, column 5.
      const std::size_t i = std::size_t(row * kColumns + column);
      const ItemScr& cell = *cells[i];
      const Rect r = cell.t->parent()->CanvasRect();
      nodes_[at].box = Union(nodes_[at].box, Page(r));
      std::string name = cell.t->text() + ", row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1);
      if (!foundIn[i].empty()) name += ", found: " + foundIn[i];
      const bool selected = std::find(chosen.begin(), chosen.end(), &cell) != chosen.end();
      Add("cell-" + std::to_string(i), "gridcell", name, rowId, r, -1, selected);
    }
  }
}

void ScreenMirror::AddCard(const Element& card, const std::string& layer) {
  const std::size_t from = nodes_.size();
  auto walk = [&](auto& self, const Element& e) -> void {
    for (const auto& child : e.children()) {
      const Element& c = *child;
      if (!c.IsShown()) continue;
      if (c.kind() == ElementKind::Button) {
        GameScreen& s = app_.screen();
        std::string id = c.name();
        for (const char* n : {"next", "hint-yes", "hint-no", "sound", "rate", "more-games", "privacy", "tap-select",
                              "close-settings", "rate-board", "close-rate"})
          if (s.control(n) == &c) id = n;
        int checked = -1;
        if (&c == s.control("sound")) checked = s.gamePlay().muteSymbol->IsShown() ? 0 : 1;
        if (&c == s.control("tap-select")) checked = s.tapSwitch().on() ? 1 : 0;
        Add(id, checked >= 0 ? "switch" : "button", ControlName(c), layer, c.CanvasRect(), checked);
      } else if (c.kind() == ElementKind::Text) {
        // A typed text is said whole, once, not letter by letter.
        const std::string& words = c.finalText().empty() ? c.text() : c.finalText();
        if (!words.empty()) Add(layer + "-" + c.name(), c.name() == "title" ? "heading" : "text", words, layer, c.CanvasRect());
      }
      self(self, c);
    }
  };
  walk(walk, card);
  // Read in the order the card is drawn: by line, then left to right (No before Yes where No
  // is drawn on the left).
  auto line = [](const MirrorNode& n) { return std::lround((n.box.y + n.box.h / 2) / 24); };
  std::stable_sort(nodes_.begin() + std::ptrdiff_t(from), nodes_.end(), [&](const MirrorNode& a, const MirrorNode& b) {
    return line(a) != line(b) ? line(a) < line(b) : a.box.x < b.box.x;
  });
}

void ScreenMirror::Build() {
  ++builds_;
  nodes_.clear();
  GameScreen& s = app_.screen();
  Element& root = s.root();
  const GamePlay& g = s.gamePlay();
  const ScreenFit& fit = s.fit();
  const Rect whole{0, 0, fit.canvas.x, fit.canvas.y};

  // Which layer is on top: an overlay, else the topmost open panel; the intro's blocker leaves
  // none but takes the screen's input all the same.
  modal_.clear();
  // The demo network's and dialog's overlays are the app's own; a front end's own SDKs draw
  // theirs outside the canvas, so the tree has none of them to show.
  const DemoOverlay& overlay = app_.overlay();
  const services::DemoAdNetwork* demoAds = app_.demoAds();
  const auto advert = demoAds != nullptr ? demoAds->fullScreen() : services::DemoAdNetwork::FullScreen{};
  const bool consent = overlay.consentOpen();
  if (consent) {
    modal_ = "consent";
  } else if (advert.kind != services::DemoAdNetwork::FullScreenKind::None) {
    modal_ = "advert";
  } else {
    for (const auto& top : root.children())
      if (top->kind() == ElementKind::Scrim && top->IsShown()) modal_ = top->name();
  }
  const Element* blocker = root.Child("blocker");
  screenInert_ = !modal_.empty() || (blocker != nullptr && blocker->IsShown());

  Add("screen", "screen", "Word search", "", whole);
  if (g.tle->IsShownInHierarchy()) Add("title", "heading", g.tle->text(), "screen", g.tle->CanvasRect());
  if (g.lvl->IsShownInHierarchy()) Add("counter", "text", CounterWords(g.lvl->text()), "screen", g.lvl->CanvasRect());
  if (!app_.store().saving()) Add("unsaved", "text", "Progress is not being saved", "screen", Offset({0, 0, kCanvasWidth, 100}, fit.topBar));
  if (Element* e = s.control("settings"); e->IsShownInHierarchy())
    Add("settings", "button", ControlName(*e), "screen", e->CanvasRect());
  AddGrid();
  if (g.words->IsShownInHierarchy()) {
    Add("words", "list", "Words", "screen", g.words->CanvasRect());
    for (int k = 0; k < kWords && std::size_t(k) < g.res.size(); ++k) {
      const Element& label = *g.res[std::size_t(k)];
      if (label.text().empty()) continue;
      Add("word-" + std::to_string(k), "listitem", label.text() + (Found(label) ? ", found" : ", not found"), "words",
          label.CanvasRect());
    }
  }
  if (Element* e = s.control("hint"); e->IsShownInHierarchy()) Add("hint", "button", "Hint", "screen", e->CanvasRect());
  for (const Element* notice : {g.noadsnow, g.nolinknow, g.nohintnow})
    if (notice->IsShown()) Add(notice->name(), "text", notice->text(), "screen", notice->CanvasRect());

  for (const auto& top : root.children()) {
    if (top->kind() != ElementKind::Scrim || !top->IsShown()) continue;
    const Element* card = top->Child("card");
    const Element* title = card != nullptr ? card->Child("title") : nullptr;
    Add(top->name(), "dialog", title != nullptr ? title->text() : top->name(), "", card != nullptr ? card->CanvasRect() : whole);
    if (card != nullptr) AddCard(*card, top->name());
  }

  // The overlays sit on the design's 720 x 1280, placed where the panels are.
  if (consent) {
    const Rect dialog = Offset(services::DemoConsent::Dialog(), fit.panels);
    Add("consent", "dialog", draw::kConsentTitle, "", dialog);
    Add("consent-title", "heading", draw::kConsentTitle, "consent", {dialog.x, dialog.y, dialog.w, 80});
    Add("consent-text", "text", draw::kConsentText, "consent", Offset(services::DemoConsent::Dialog(), fit.panels));
    Add("consent-decline", "button", "Decline", "consent", Offset(services::DemoConsent::DeclineButton(), fit.panels));
    Add("consent-accept", "button", "Accept", "consent", Offset(services::DemoConsent::AcceptButton(), fit.panels));
  } else if (advert.kind != services::DemoAdNetwork::FullScreenKind::None) {
    const bool video = advert.kind == services::DemoAdNetwork::FullScreenKind::Rewarded;
    Add("advert", "dialog", video ? "Demo video advert" : "Demo advert", "", whole);
    Add("advert-text", "text", draw::kAdvertText, "advert", Offset({80, 470, 560, 110}, fit.panels));
    if (advert.closable)
      Add("advert-close", "button", "Close", "advert", Offset(services::DemoAdNetwork::CloseButton(), fit.panels));
  }
}

void ScreenMirror::Announce() {
  GameScreen& s = app_.screen();
  const GamePlay& g = s.gamePlay();
  const bool quiet = g.muteSymbol->IsShown();
  Facts now;
  // Each board built is a new one to say, even where it repeats the last one's title and counter
  // (Next on the last level) and its cells reuse the old ones' memory.
  now.board = g.cells().empty() ? "" : std::to_string(g.boardsShown()) + "|" + g.tle->text() + "|" + g.lvl->text();
  int count = 0;
  for (int k = 0; k < kWords && std::size_t(k) < g.res.size(); ++k)
    if (Found(*g.res[std::size_t(k)])) {
      now.found |= 1u << k;
      ++count;
    }
  now.missed = g.missedChecks();
  now.won = g.WinText->IsShown();
  const Element* notices[] = {g.noadsnow, g.nolinknow, g.nohintnow};
  for (int k = 0; k < 3; ++k) now.notices |= notices[k]->IsShown() ? 1u << k : 0u;
  now.unsaved = !app_.store().saving();
  const CellList& chosen = g.selection();
  if (chosen.size() == 1 && !DragHeld()) now.start = chosen.front()->index();
  const Facts before = factsKnown_ ? facts_ : Facts{};
  factsKnown_ = true;
  facts_ = now;

  // A level is said once it can be played: after the privacy dialog's answer and the intro,
  // with the words a restart brought back counted in it rather than said one by one.
  const bool playable = modal_ != "consent" && g.introFinished();
  const bool unsaid = !now.board.empty() && now.board != announcedBoard_;
  if (unsaid && playable) {
    announcedBoard_ = now.board;
    int words = 0;
    for (const Element* label : g.res) words += label->text().empty() ? 0 : 1;
    std::string line = g.tle->text() + ", " + CounterWords(g.lvl->text(), false) + ", " + std::to_string(words) + " words";
    if (const int found = std::popcount(now.found); found > 0) line += ", " + std::to_string(found) + " found";
    said_.push_back({line});
  } else if (!unsaid && now.board == before.board) {
    // Words found since the last look, in the list's order, each with the count it made.
    int n = 0;
    for (int k = 0; k < kWords; ++k) n += (before.found & now.found) >> k & 1;
    for (int k = 0; k < kWords; ++k) {
      if ((now.found & ~before.found & (1u << k)) == 0) continue;
      ++n;
      const int tick = quiet ? 0 : n == kWords ? kLevelTickMs : kFoundTickMs;
      said_.push_back({g.res[std::size_t(k)]->text() + " found, " + std::to_string(n) + " of " + std::to_string(kWords), tick});
    }
  }
  if (now.start >= 0 && now.start != before.start)
    said_.push_back({g.cells()[std::size_t(now.start)]->t->text() + ", start"});
  if (now.missed > before.missed) said_.push_back({"Not a word"});
  if (now.won && !before.won) {
    const std::string rest = g.restTxt->finalText().empty() ? g.restTxt->text() : g.restTxt->finalText();
    said_.push_back({g.completeTxt->text() + ". " + rest});
  }
  for (int k = 0; k < 3; ++k)
    if ((now.notices & ~before.notices) >> k & 1) said_.push_back({notices[k]->text()});
  if (now.unsaved && !before.unsaved) said_.push_back({"Progress is not being saved"});
}

std::size_t ScreenMirror::Content() const {
  std::size_t h = 0;
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  const std::hash<std::string> text;
  const std::hash<float> number;
  auto walk = [&](auto& self, const Element& e) -> void {
    mix(e.IsShown());
    if (!e.IsShown()) return;
    mix(text(e.text()));
    mix(text(e.finalText()));
    for (const float c : {e.color().r, e.color().g, e.color().b, e.fill().r, e.fill().g, e.fill().b}) mix(number(c));
    for (const auto& child : e.children()) self(self, *child);
  };
  walk(walk, app_.screen().root());
  const GamePlay& g = app_.screen().gamePlay();
  for (const ItemScr* cell : g.selection()) mix(std::size_t(cell->index()));
  mix(g.foundLines().size());
  mix(app_.screen().tapSwitch().on());
  mix(g.introFinished());  // the level is said when it ends, which may change nothing drawn
  mix(app_.overlay().version());
  mix(app_.store().saving());
  for (const float v : {app_.cameraScale(), app_.pixelRatio(), app_.screen().fit().canvas.x, app_.screen().fit().canvas.y})
    mix(number(v));
  return h;
}

bool ScreenMirror::DragHeld() const {
  // A finger of the screen's own (the keyboard's Space is not one) holding a selection.
  const int keyboard = app_.cursor().held ? 1 : 0;
  // fingersDown() counts the held Space too: Space alone is 1 against 1 and no drag, Space and a
  // finger are 2 against 1.
  return app_.screen().runtime().input().fingersDown() > keyboard && !app_.screen().gamePlay().selection().empty();
}

bool ScreenMirror::Update() {
  // A drag changes the selection's cells one by one, each a rebuild of the tree and of the
  // page's nodes in the frame that answers the finger; the lift brings the tree up to date
  // in one go, before the word check's result is said.
  if (built_ && DragHeld()) return false;
  return Refresh();
}

bool ScreenMirror::Refresh() {
  // Anything the tree shows changes one of these first.
  const unsigned long seen = app_.screen().runtime().scene().changes() * 31 + app_.overlay().version() +
                             (app_.store().saving() ? 0 : 1) +
                             std::hash<float>{}(app_.cameraScale()) * 13 + std::hash<float>{}(app_.pixelRatio()) * 5 +
                             std::hash<float>{}(app_.screen().fit().canvas.y) * 3 +
                             (app_.screen().gamePlay().introFinished() ? 11 : 0);
  if (built_ && seen == seen_) return false;
  seen_ = seen;
  // Most changes are motion (a letter growing, the intro's drop), which the tree does not
  // show: what it does show is compared first, and only a difference there rebuilds it.
  const std::size_t content = Content();
  if (built_ && content == content_) return false;
  content_ = content;
  const std::vector<MirrorNode> before = std::move(nodes_);
  const std::string modalBefore = modal_;
  const bool inertBefore = screenInert_;
  Build();
  Announce();
  const bool changed = !built_ || before != nodes_ || modalBefore != modal_ || inertBefore != screenInert_;
  built_ = true;
  return changed;
}

std::vector<Announcement> ScreenMirror::TakeAnnouncements() {
  std::vector<Announcement> out;
  out.swap(said_);
  return out;
}

bool ScreenMirror::Reachable(const std::string& control) const {
  GameScreen& s = app_.screen();
  const Element* e = s.control(control);
  return e != nullptr && e->onTap() && TapTarget(s.root(), e->CanvasRect().Center()) == e;
}

bool ScreenMirror::Focused(const std::string& id) {
  FocusStop stop;
  if (id == "consent-accept") stop.overlay = DemoOverlay::Button::Accept;
  else if (id == "consent-decline") stop.overlay = DemoOverlay::Button::Decline;
  else if (id == "advert-close") stop.overlay = DemoOverlay::Button::CloseAdvert;
  else if (id.rfind("cell-", 0) == 0) stop.grid = true;
  else stop.control = app_.screen().control(id);
  if (stop.overlay == DemoOverlay::Button::None && !stop.grid && stop.control == nullptr) return false;
  const int cell = stop.grid ? std::atoi(id.c_str() + 5) : 0;
  return app_.ShowFocusAt(stop, cell % kColumns + 1, cell / kColumns + 1);
}

bool ScreenMirror::Activate(const std::string& id) {
  Refresh();
  const auto it = std::find_if(nodes_.begin(), nodes_.end(), [&](const MirrorNode& n) { return n.id == id; });
  if (it == nodes_.end()) return false;
  const MirrorNode& node = *it;
  // Only what a tap could reach now: the modal layer's nodes, or the screen's while it takes input.
  const bool inScreen = node.parent == "screen" || node.parent == "board" || node.parent.rfind("row-", 0) == 0;
  if (inScreen ? screenInert_ : node.parent != modal_) return false;
  bool done = false;
  if (id == "consent-accept" || id == "consent-decline") {
    app_.demoConsent()->Choose(id == "consent-accept");  // the node is there only over the demo dialog
    done = true;
  } else if (id == "advert-close") {
    done = app_.demoAds()->Close();
  } else if (id.rfind("cell-", 0) == 0) {
    // Game code runs at the start of the next frame, as a key's does: on that frame's clock,
    // so a delay it starts (the win pause) is timed from then, however long the page slept.
    const int cell = std::atoi(id.c_str() + 5);
    done = BoardTakesInput();
    if (done)
      app_.RunInNextFrame([this, cell] {
        if (BoardTakesInput()) app_.screen().gamePlay().ActivateCell(cell);
      });
  } else if (Reachable(id)) {
    // Looked at again in that frame: an earlier activation queued with it may have closed it.
    app_.RunInNextFrame([this, id] {
      if (Reachable(id)) app_.screen().control(id)->onTap()();
    });
    done = true;
  }
  // A frame follows to show what it did, as after a tap.
  if (done) app_.RequestFrame();
  return done;
}

}  // namespace app
