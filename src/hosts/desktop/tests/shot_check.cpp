// Checks a screenshot of the desktop game against where the layout puts things:
//   wordsearch-shotcheck board IMAGE      the frame is not blank and the 9 x 10 tiles are on the board
//   wordsearch-shotcheck found IMAGE K    word K's label is drawn found (dark text on its chip)
//   wordsearch-shotcheck unfound IMAGE K  word K's label is drawn unfound (light text)
//   wordsearch-shotcheck contrast IMAGE C R [MIN]  the letter in cell (C, R) against what is
//                                               behind it, as a WCAG ratio, at least MIN (3)
//   wordsearch-shotcheck notice IMAGE     the red "not being saved" strip is along the top
//   wordsearch-shotcheck nonotice IMAGE   it is not
// Exit 0 when the check holds, 1 when not (with the numbers), 2 on bad use.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>
#include <string>

namespace {

// The layout's places on the 720 x 1280 canvas.
constexpr float kCanvasW = 720, kCanvasH = 1280;
constexpr float kBoardX = 20, kBoardY = 110, kTile = 72, kPitch = 76;
constexpr float kWordsX = 24, kWordsY = 882, kChipW = 330, kChipH = 48, kChipPitchX = 342, kChipPitchY = 60;

struct Shot {
  SDL_Surface* s = nullptr;
  float scale = 1, ox = 0, oy = 0;

  // Luminance 0..255 of the pixel under a canvas point.
  float Lum(float cx, float cy) const {
    const int x = std::clamp(int(cx * scale + ox), 0, s->w - 1);
    const int y = std::clamp(int(cy * scale + oy), 0, s->h - 1);
    const Uint32 px = static_cast<const Uint32*>(s->pixels)[std::size_t(y) * std::size_t(s->pitch / 4) + std::size_t(x)];
    Uint8 r, g, b;
    SDL_GetRGB(px, s->format, &r, &g, &b);
    return 0.2126f * r + 0.7152f * g + 0.0722f * b;
  }
};

int Board(const Shot& shot) {
  // Not blank: many distinct colours and real contrast over the canvas.
  std::set<Uint32> colours;
  float lo = 255, hi = 0;
  for (int y = 0; y < shot.s->h; y += 3)
    for (int x = 0; x < shot.s->w; x += 3) {
      colours.insert(static_cast<const Uint32*>(shot.s->pixels)[std::size_t(y) * std::size_t(shot.s->pitch / 4) + std::size_t(x)]);
    }
  for (float y = 0; y < kCanvasH; y += 8)
    for (float x = 0; x < kCanvasW; x += 8) {
      lo = std::min(lo, shot.Lum(x, y));
      hi = std::max(hi, shot.Lum(x, y));
    }
  std::printf("distinct colours %zu, luminance %.0f..%.0f\n", colours.size(), lo, hi);
  if (colours.size() < 50 || hi - lo < 60) {
    std::printf("FAIL: the frame looks blank\n");
    return 1;
  }
  // Each tile is lighter than the gap beside it, where the layout puts the board.
  int tiles = 0;
  float sum = 0;
  for (int row = 0; row < 10; ++row)
    for (int col = 0; col < 9; ++col) {
      const float x = kBoardX + float(col) * kPitch, y = kBoardY + float(row) * kPitch;
      // A spot inside the tile clear of its letter and rounded corner, and the gap right of it.
      const float tile = shot.Lum(x + 12, y + 36);
      const float gap = shot.Lum(x + kTile + 2, y + 36);
      sum += tile - gap;
      if (tile - gap > 6) ++tiles;
    }
  // The same test a little off the board finds no tiles: the pattern is the board's own.
  int offBoard = 0;
  for (int col = 0; col < 9; ++col) {
    const float x = kBoardX + float(col) * kPitch + kPitch / 2, y = kBoardY + 4 * kPitch;
    if (shot.Lum(x + 12, y + 36) - shot.Lum(x + kTile + 2, y + 36) > 6) ++offBoard;
  }
  std::printf("tiles lighter than their gaps: %d of 90 (mean step %.1f); shifted half a tile: %d of 9\n", tiles,
              sum / 90, offBoard);
  if (tiles < 88 || offBoard > 1) {
    std::printf("FAIL: no board of 9 x 10 tiles at x 20-700, y 110-866\n");
    return 1;
  }
  // The top bar holds its settings button, a lighter block on the background.
  const float button = shot.Lum(60, 20), bar = shot.Lum(112, 6);
  std::printf("settings button %.0f vs bar %.0f\n", button, bar);
  if (button - bar < 10) {
    std::printf("FAIL: no settings button in the top bar\n");
    return 1;
  }
  std::printf("OK\n");
  return 0;
}

int Label(const Shot& shot, int k, bool wantFound) {
  const float x0 = kWordsX + float(k % 2) * kChipPitchX, y0 = kWordsY + float(k / 2) * kChipPitchY;
  const float chip = shot.Lum(x0 + 6, y0 + kChipH / 2);
  int dark = 0, light = 0;
  for (float y = y0 + 8; y < y0 + kChipH - 8; y += 1)
    for (float x = x0 + 30; x < x0 + kChipW - 30; x += 1) {
      const float l = shot.Lum(x, y);
      if (l < chip - 60) ++dark;
      if (l > chip + 60) ++light;
    }
  std::printf("word %d: chip %.0f, dark text pixels %d, light text pixels %d\n", k, chip, dark, light);
  const bool found = dark > 40 && light < dark / 10;
  const bool unfound = light > 40 && dark < light / 10;
  if (wantFound ? found : unfound) {
    std::printf("OK\n");
    return 0;
  }
  std::printf("FAIL: word %d is not drawn %s\n", k, wantFound ? "found" : "unfound");
  return 1;
}

}  // namespace

// WCAG relative luminance of the pixel under a canvas point.
double RelativeLuminance(const Shot& shot, float cx, float cy) {
  const int x = std::clamp(int(cx * shot.scale + shot.ox), 0, shot.s->w - 1);
  const int y = std::clamp(int(cy * shot.scale + shot.oy), 0, shot.s->h - 1);
  const Uint32 px = static_cast<const Uint32*>(shot.s->pixels)[std::size_t(y) * std::size_t(shot.s->pitch / 4) + std::size_t(x)];
  Uint8 r, g, b;
  SDL_GetRGB(px, shot.s->format, &r, &g, &b);
  auto lin = [](Uint8 v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

int Contrast(const Shot& shot, int column, int row, double least) {
  // The middle of the tile: the letter's strokes and what lies behind them. The commonest
  // luminance is the ground; the one furthest from it in contrast is the ink.
  const float x0 = kBoardX + float(column - 1) * kPitch + 8, y0 = kBoardY + float(row - 1) * kPitch + 8;
  std::vector<double> lums;
  for (float y = y0; y < y0 + kTile - 16; y += 1 / shot.scale)
    for (float x = x0; x < x0 + kTile - 16; x += 1 / shot.scale) lums.push_back(RelativeLuminance(shot, x, y));
  std::sort(lums.begin(), lums.end());
  const double ground = lums[lums.size() / 2];
  auto ratio = [&](double l) { return (std::max(l, ground) + 0.05) / (std::min(l, ground) + 0.05); };
  const double ink = ratio(lums.front()) > ratio(lums.back()) ? lums.front() : lums.back();
  const double c = ratio(ink);
  std::printf("cell (%d, %d): letter %.3f on %.3f, contrast %.2f:1\n", column, row, ink, ground, c);
  return c >= least ? 0 : 1;
}

// Red pixels along the middle of the notice strip (canvas y 20, above its text and inside its rounded ends).
int Notice(const Shot& shot, bool expected) {
  int red = 0, all = 0;
  for (float x = 150; x <= 510; x += 10, ++all) {
    const int px = std::clamp(int(x * shot.scale + shot.ox), 0, shot.s->w - 1);
    const int py = std::clamp(int(20 * shot.scale + shot.oy), 0, shot.s->h - 1);
    const Uint32 v = static_cast<const Uint32*>(shot.s->pixels)[std::size_t(py) * std::size_t(shot.s->pitch / 4) + std::size_t(px)];
    Uint8 r, g, b;
    SDL_GetRGB(v, shot.s->format, &r, &g, &b);
    red += r > 90 && r > 2 * g && r > 2 * b;
  }
  std::printf("notice strip: %d of %d points red\n", red, all);
  const bool shown = red * 2 > all;
  if (shown != expected) {
    std::printf("FAIL: the notice is %s\n", shown ? "shown" : "not shown");
    return 1;
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s board IMAGE | found IMAGE K | unfound IMAGE K | notice IMAGE | nonotice IMAGE | contrast IMAGE C R [MIN]\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  SDL_Surface* loaded = IMG_Load(argv[2]);
  if (loaded == nullptr) {
    std::fprintf(stderr, "cannot read %s: %s\n", argv[2], IMG_GetError());
    return 2;
  }
  Shot shot;
  shot.s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  shot.scale = std::min(float(shot.s->w) / kCanvasW, float(shot.s->h) / kCanvasH);
  shot.ox = (float(shot.s->w) - kCanvasW * shot.scale) / 2;
  shot.oy = (float(shot.s->h) - kCanvasH * shot.scale) / 2;
  int code = 2;
  if (mode == "board") code = Board(shot);
  if (mode == "notice" || mode == "nonotice") code = Notice(shot, mode == "notice");
  if ((mode == "found" || mode == "unfound") && argc >= 4) code = Label(shot, std::atoi(argv[3]), mode == "found");
  if (mode == "contrast" && argc >= 5)
    code = Contrast(shot, std::atoi(argv[3]), std::atoi(argv[4]), argc >= 6 ? std::atof(argv[5]) : 3.0);
  SDL_FreeSurface(shot.s);
  return code;
}
