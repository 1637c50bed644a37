// The screen as an accessible tree, for a front end that can hand one to the platform's screen
// reader: the grid's rows of named cells, the word list with found states, every control a
// tap can reach as a named button or switch, each placed where the canvas draws it, and what
// happened in words. Rebuilt only when what the screen shows changed; a front end renders it
// and sends an activation back, which does what a tap there does.
#pragma once

#include <string>
#include <vector>

#include "game_app.h"

namespace app {

struct MirrorNode {
  std::string id;      // stable across rebuilds: "cell-40", "word-2", "settings", "consent-accept"
  std::string role;    // screen, dialog, heading, text, button, switch, grid, row, gridcell, list, listitem
  std::string name;
  std::string parent;  // the containing node's id; empty for a layer (the screen, a dialog)
  int checked = -1;    // a switch: 1 on, 0 off
  bool selected = false;
  Rect box;            // where the canvas draws it, in the page's points (device pixels / ratio)
  bool operator==(const MirrorNode&) const = default;
};

// What a sighted player would have seen happen, once, with a vibration to go with it (0: none).
struct Announcement {
  std::string text;
  int vibrateMs = 0;
};

class ScreenMirror {
 public:
  // Ticks on a found word and a finished level; silent while the sound is off.
  static constexpr int kFoundTickMs = 20;
  static constexpr int kLevelTickMs = 180;

  explicit ScreenMirror(GameApp& app) : app_(app) {}

  // Rebuilds the tree when the screen may have changed; true when it differs from the last.
  // While a finger drags a selection the tree waits for the lift.
  bool Update();
  const std::vector<MirrorNode>& nodes() const { return nodes_; }
  // The layer that takes input alone (a dialog), or empty.
  const std::string& modal() const { return modal_; }
  // Whether the screen's own layer takes nothing now (a dialog, or the intro's blocker).
  bool screenInert() const { return screenInert_; }
  // How many times the tree was built: for tests and measurements of what it costs.
  long builds() const { return builds_; }
  // Announcements since the last call, oldest first.
  std::vector<Announcement> TakeAnnouncements();

  // Does what a tap on node `id` does; false when it is not there to be activated.
  bool Activate(const std::string& id);
  // The page's focus moved to node `id`: the canvas draws its focus ring there.
  bool Focused(const std::string& id);

 private:
  // A digest of what the tree shows (never of motion).
  std::size_t Content() const;
  bool Refresh();
  bool DragHeld() const;
  void Build();
  void Announce();
  void Add(std::string id, std::string role, std::string name, std::string parent, Rect canvas, int checked = -1,
           bool selected = false);
  void AddCard(const Element& card, const std::string& layer);
  void AddGrid();
  std::string ControlName(const Element& e) const;
  Rect Page(Rect canvas) const;
  bool BoardTakesInput() const;
  // Whether a tap would reach control `control` now.
  bool Reachable(const std::string& control) const;

  GameApp& app_;
  std::vector<MirrorNode> nodes_;
  std::string modal_;
  bool screenInert_ = false;
  bool built_ = false;
  unsigned long seen_ = 0;
  std::size_t content_ = 0;
  long builds_ = 0;

  // What the announcements compare with.
  struct Facts {
    std::string board;
    unsigned found = 0;  // word k's bit set when its label reads found
    int missed = 0;
    unsigned notices = 0;  // bits: no video, no link, no word left for a hint
    bool won = false, unsaved = false;
    int start = -1;  // the cell of a start waiting for its line's last letter
  };
  std::string announcedBoard_;  // the board whose level was said
  Facts facts_;
  bool factsKnown_ = false;
  std::vector<Announcement> said_;
};

}  // namespace app
