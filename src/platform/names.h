// The names the game's words go by in scenario scripts, the runner, the dump and the screen
// reader's tree: one table per kind (keys, advert formats and price floors, the screen's
// controls), read one way by everyone. An unknown name is an error that lists the known ones;
// nothing falls back to a default.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

template <typename E, std::size_t N>
struct NameTable {
  std::array<std::pair<E, std::string_view>, N> entries;

  std::optional<E> Find(std::string_view name) const {
    for (const auto& [value, spelled] : entries)
      if (spelled == name) return value;
    return std::nullopt;
  }
  std::string_view Name(E value) const {
    for (const auto& [v, spelled] : entries)
      if (v == value) return spelled;
    return {};
  }
  // "a|b|c", in the table's order.
  std::string Known() const {
    std::string list;
    for (const auto& entry : entries) list += (list.empty() ? "" : "|") + std::string(entry.second);
    return list;
  }
  // What to say of a name not in the table; `what` names the kind ("key", "price floor").
  std::string Unknown(std::string_view name, std::string_view what) const {
    return "\"" + std::string(name) + "\" is no " + std::string(what) + " (known: " + Known() + ")";
  }
};

// Keys the game understands, whatever the keyboard or remote. Next and Previous move the focus
// (Tab, Shift-Tab); Activate presses the focused control (Enter); Press is Space, which
// presses a focused control too, or holds a finger on the grid.
enum class Key { Left, Right, Up, Down, Press, Back, Next, Previous, Activate };
inline constexpr NameTable<Key, 9> kKeyNames{{{{Key::Back, "back"},
                                                {Key::Next, "next"},
                                                {Key::Previous, "previous"},
                                                {Key::Activate, "activate"},
                                                {Key::Press, "press"},
                                                {Key::Left, "left"},
                                                {Key::Right, "right"},
                                                {Key::Up, "up"},
                                                {Key::Down, "down"}}}};

// The four advert formats and the three price floors each is requested from, highest first.
enum class AdFormat { Interstitial, Rewarded, Banner, Rect };
inline constexpr NameTable<AdFormat, 4> kAdFormatNames{{{{AdFormat::Interstitial, "interstitial"},
                                                         {AdFormat::Rewarded, "rewarded"},
                                                         {AdFormat::Banner, "banner"},
                                                         {AdFormat::Rect, "rect"}}}};
enum class PriceFloor { High, Medium, AllPrices };
inline constexpr NameTable<PriceFloor, 3> kPriceFloorNames{
    {{{PriceFloor::High, "High"}, {PriceFloor::Medium, "Medium"}, {PriceFloor::AllPrices, "AllPrices"}}}};

// The screen's controls by the names the layout binds them by (GameScreen::control), which a
// script taps and the measuring mode finds.
inline constexpr std::array<std::string_view, 13> kControlNames{
    "next",       "hint",    "hint-yes",   "hint-no",        "settings",   "sound",    "rate",
    "more-games", "privacy", "tap-select", "close-settings", "rate-board", "close-rate"};
