// The canvas and where the layout puts things on a screen of any shape: what a front end and
// the app need of the layout without the game behind it.
#pragma once

#include "platform/vec.h"

// Canvas size of the layout, in logical pixels (portrait 9:16).
inline constexpr float kCanvasWidth = 720;
inline constexpr float kCanvasHeight = 1280;

// The banner's strip at the bottom of the canvas.
inline constexpr float kBannerHeight = 100;

// The board: 9 x 10 tiles of 72 px with 4 px gaps, from this corner of the canvas.
inline constexpr Vec2 kBoardOrigin{20, 110};
inline constexpr float kTileSize = 72;
inline constexpr float kTileGap = 4;

// The canvas point at the centre of the cell in column c, row r (1-based); beyond the grid
// it is a point off the board.
constexpr Vec2 CellCentreOnCanvas(int column, int row) {
  return {kBoardOrigin.x + float(column - 1) * (kTileSize + kTileGap) + kTileSize / 2,
          kBoardOrigin.y + float(row - 1) * (kTileSize + kTileGap) + kTileSize / 2};
}

// The margins of a screen that its notch, rounded corners or home bar may cover, in canvas units.
struct SafeInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
};

// A screen wider than tall gets its own arrangement: the board at the whole height on the
// left, the top bar, word list, hint and banner in the design's column beside it. Its canvas
// is at least this big: the board with a margin above and below, and both side by side.
inline constexpr float kWideMargin = 12;
inline constexpr float kWideHeight = 756 + 2 * kWideMargin;
inline constexpr float kWideWidth = kWideMargin + 680 + 2 * kWideMargin + kCanvasWidth + kWideMargin;

// Where the layout puts things on a screen of any shape: the canvas grows past the design in
// the one direction the screen is longer, so nothing is ever letterboxed. Each part keeps the
// design's own arrangement and is moved as a whole.
struct ScreenFit {
  Vec2 canvas{kCanvasWidth, kCanvasHeight};  // the whole screen, in canvas units
  bool wide = false;  // the side-by-side arrangement
  Vec2 topBar{};   // offset of the top bar (settings, title, counter)
  Vec2 play{};     // offset of the board and its bands
  Vec2 side{};     // offset of the word list, the hint and the notices (the board's, upright)
  Vec2 panels{};   // offset of the panels' cards and of the consent dialog
  // The full-screen adverts: drawn on the design at this scale, moved by this offset.
  Vec2 advert{};
  float advertScale = 1;
  Rect banner{0, 1180, kCanvasWidth, 100};
};
// The scale from canvas units to a screen of `width` x `height` pixels (safe-area insets in
// the same pixels), the whole of which the canvas then covers: the upright design, or the
// side-by-side arrangement where that shows the board bigger (a screen well wider than tall).
float CanvasScaleFor(float width, float height, SafeInsets insets = {});
ScreenFit FitScreen(Vec2 canvas, SafeInsets safe);
