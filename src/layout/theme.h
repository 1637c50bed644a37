// The screen's palette, background pictures and sound clips: values the layout supplies.
#pragma once

#include <array>
#include <vector>

#include "platform/audio.h"
#include "platform/color.h"
#include "platform/element.h"

namespace theme {

// Selection and found-word colours. A chosen or found letter lies on a band of its word's
// colour (Bands, same order), so the pair is chosen together: bright bands from the Okabe-Ito
// set, with its darkest two lifted so a dark letter reads on them, and letters in a near-black
// shade of their band's hue (0.15 of it). Every letter reaches 4.5:1 on every band over every
// background, crossings included, and the bands stay apart under the common colour-vision
// deficiencies (tests/palette_test.cpp computes both). No white: a found word never looks
// unfound.
inline std::vector<Color> Palette() {
  return {ColorFromHex("#221800"), ColorFromHex("#0D1B23"), ColorFromHex("#071D17"),
          ColorFromHex("#24220A"), ColorFromHex("#24150B"), ColorFromHex("#22151D")};
}
inline std::vector<Color> Bands() {
  return {ColorFromHex("#E69F00E6"), ColorFromHex("#56B4E9E6"), ColorFromHex("#2FC39AE6"),
          ColorFromHex("#F0E442E6"), ColorFromHex("#F08A4BE6"), ColorFromHex("#E08DBFE6")};
}
// Half the band's thickness: wide enough to sit under a letter, narrow enough that a diagonal
// band clears the letters beside it.
inline constexpr float kBandRadius = 28;

// Dark vertical gradients: white letters stand out and the palette still reads on the tiles.
inline const std::array<Picture, 4>& Backgrounds() {
  static const std::array<Picture, 4> pictures{{
      {"teal-navy", ColorFromHex("#0E5E6F"), ColorFromHex("#0B1D3A")},
      {"plum-indigo", ColorFromHex("#5B2A5E"), ColorFromHex("#1F1646")},
      {"forest-teal", ColorFromHex("#1E4D2B"), ColorFromHex("#0A3236")},
      {"slate-midnight", ColorFromHex("#3A4A5C"), ColorFromHex("#0D1424")},
  }};
  return pictures;
}

// A word-list chip of relative luminance about 0.18, on which both white and black text
// reach 4.5:1.
inline constexpr Color kChip = ColorFromHex("#767676");
inline constexpr Color kTile = Color{1, 1, 1, 0.12f};
inline constexpr Color kCard = ColorFromHex("#1C2536");
inline constexpr Color kButton = ColorFromHex("#2F6FDE");
inline constexpr Color kButtonQuiet = ColorFromHex("#4A5568");
inline constexpr Color kScrim = Color{0, 0, 0, 0.5f};
// Every control's edge: a light line that stands out at 3:1 or more from whatever lies
// behind the control (the backgrounds, a card), so its shape reads without its label.
inline constexpr Color kControlEdge = Color{1, 1, 1, 0.6f};
inline constexpr float kControlEdgeWidth = 3;

struct Clips {
  AudioClip click{"click"};
  AudioClip correct{"correct"};
  AudioClip win{"win"};
  AudioClip intro{"intro"};
  std::array<AudioClip, 3> stars{{{"star"}, {"star"}, {"star"}}};
};

inline constexpr float kVolumeClick = 0.6f;
inline constexpr float kVolumeCorrect = 0.9f;
inline constexpr float kVolumeWin = 1.0f;
inline constexpr float kVolumeIntro = 0.7f;

}  // namespace theme
