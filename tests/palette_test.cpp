// The letter and band colours, computed rather than judged by eye: every letter state reads on
// what is drawn behind it, over every background, and the bands stay apart for players with
// the common colour-vision deficiencies.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "layout/theme.h"

namespace {

using Rgb = std::array<double, 3>;

Rgb RgbOf(Color c) { return {c.r, c.g, c.b}; }

// `src` drawn over `dst` at `alpha`, as the renderer blends: in the stored (gamma) values.
Rgb Over(const Rgb& dst, Color src) {
  Rgb out;
  const double a = src.a;
  const Rgb s = RgbOf(src);
  for (std::size_t i = 0; i < 3; ++i) out[i] = s[i] * a + dst[i] * (1 - a);
  return out;
}

double Linear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
double Gamma(double v) {
  v = std::clamp(v, 0.0, 1.0);
  return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

double Luminance(const Rgb& c) { return 0.2126 * Linear(c[0]) + 0.7152 * Linear(c[1]) + 0.0722 * Linear(c[2]); }

double Contrast(const Rgb& a, const Rgb& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What lies behind a letter: the background, then (bottom first) the bands, then the tile.
Rgb Behind(const Rgb& background, const std::vector<Color>& bands) {
  Rgb c = background;
  for (Color band : bands) c = Over(c, band);
  return Over(c, theme::kTile);
}

// The gradients' two ends and their middle: the lightest and darkest places a tile can be.
std::vector<Rgb> BackgroundSamples() {
  std::vector<Rgb> out;
  for (const Picture& p : theme::Backgrounds()) {
    const Rgb top = RgbOf(p.top), bottom = RgbOf(p.bottom);
    out.push_back(top);
    out.push_back(bottom);
    out.push_back({(top[0] + bottom[0]) / 2, (top[1] + bottom[1]) / 2, (top[2] + bottom[2]) / 2});
  }
  return out;
}

// Colour as a player with a dichromacy sees it (Machado, Oliveira and Fernandes 2009, full
// severity), applied to linear values.
enum class Vision { Normal, Protan, Deutan, Tritan };
Rgb Seen(const Rgb& c, Vision v) {
  static const double kProtan[3][3] = {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216},
                                       {-0.003882, -0.048116, 1.051998}};
  static const double kDeutan[3][3] = {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413},
                                       {-0.011820, 0.042940, 0.968881}};
  static const double kTritan[3][3] = {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602},
                                       {0.004733, 0.691367, 0.303900}};
  if (v == Vision::Normal) return c;
  const auto& m = v == Vision::Protan ? kProtan : v == Vision::Deutan ? kDeutan : kTritan;
  const Rgb l{Linear(c[0]), Linear(c[1]), Linear(c[2])};
  Rgb out;
  for (std::size_t i = 0; i < 3; ++i) out[i] = Gamma(m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2]);
  return out;
}

// CIE 1976 colour difference, D65 white.
double DeltaE(const Rgb& a, const Rgb& b) {
  auto lab = [](const Rgb& c) {
    const double r = Linear(c[0]), g = Linear(c[1]), bl = Linear(c[2]);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * bl;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return Rgb{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
  };
  const Rgb p = lab(a), q = lab(b);
  return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

TEST(Palette, EachLetterColourHasItsBandAndNoneIsWhite) {
  const auto palette = theme::Palette();
  const auto bands = theme::Bands();
  ASSERT_EQ(palette.size(), bands.size());
  ASSERT_GE(palette.size(), 6u);
  for (Color c : palette) {
    EXPECT_FALSE(ColorEquals(c, kOpaqueWhite));
    EXPECT_FLOAT_EQ(c.a, 1.0f);
  }
}

TEST(Palette, EveryLetterReadsOnWhatIsBehindIt) {
  const auto palette = theme::Palette();
  const auto bands = theme::Bands();
  const Rgb white{1, 1, 1};
  double worstWhite = 100, worstChosen = 100;
  for (const Rgb& background : BackgroundSamples()) {
    // Unfound letters: white on the bare tile.
    worstWhite = std::min(worstWhite, Contrast(white, Behind(background, {})));
    // A chosen or found letter lies on a band: its own, or the band of a word that crosses it
    // later, over any band beneath.
    for (Color ink : palette)
      for (Color top : bands) {
        worstChosen = std::min(worstChosen, Contrast(RgbOf(ink), Behind(background, {top})));
        for (Color under : bands) worstChosen = std::min(worstChosen, Contrast(RgbOf(ink), Behind(background, {under, top})));
      }
  }
  // Large bold text needs 3:1; these colours allow the 4.5:1 of body text, so that is asked.
  EXPECT_GE(worstWhite, 4.5);
  EXPECT_GE(worstChosen, 4.5);
}

TEST(Palette, BandsStayApartForCommonColourVisionDeficiencies) {
  const auto bands = theme::Bands();
  for (Vision v : {Vision::Normal, Vision::Protan, Vision::Deutan, Vision::Tritan}) {
    for (const Rgb& background : BackgroundSamples()) {
      std::vector<Rgb> seen;
      for (Color band : bands) seen.push_back(Seen(Behind(background, {band}), v));
      for (std::size_t i = 0; i < seen.size(); ++i)
        for (std::size_t j = i + 1; j < seen.size(); ++j)
          EXPECT_GE(DeltaE(seen[i], seen[j]), 8.0) << "vision " << int(v) << ", bands " << i << " and " << j;
      // And each band stands out from the bare tile beside it.
      for (const Rgb& s : seen) EXPECT_GE(DeltaE(s, Seen(Behind(background, {}), v)), 20.0) << "vision " << int(v);
    }
  }
}

}  // namespace

namespace {

// Every control's edge against what lies behind it: each background (a control of the top
// bar or the play area sits on one) and the panels' card.
TEST(ControlContrast, EveryControlsEdgeStandsOutFromWhatIsBehindIt) {
  std::vector<Rgb> behind = BackgroundSamples();
  behind.push_back(RgbOf(theme::kCard));
  for (const Rgb& surface : behind) {
    const double ratio = Contrast(Over(surface, theme::kControlEdge), surface);
    EXPECT_GE(ratio, 3.0) << "on " << surface[0] << "," << surface[1] << "," << surface[2];
  }
}

}  // namespace
