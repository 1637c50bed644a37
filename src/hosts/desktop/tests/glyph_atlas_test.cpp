// Lines drawn from the glyph atlas against the same lines rendered whole by SDL2_ttf: a single
// letter (the board's) comes out pixel for pixel the same, a line keeps SDL2_ttf's width and
// every glyph's ink, and the atlas stays within its pages however many sizes pass through it.
// Run for the face the game picks and for the fallback face, whose small descenders reach below
// the font's height.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "hosts/desktop/glyph_atlas.h"
#include "hosts/desktop/sdl_painter.h"

namespace desktop {
namespace {

constexpr const char* kFallbackFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class GlyphAtlasTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0);
    const std::string path = GetParam() == "game" ? FindFont() : GetParam();
    if (path.empty() || !std::filesystem::exists(path)) GTEST_SKIP() << "no font at " << path;
    font_ = TTF_OpenFont(path.c_str(), 32);
    // A second face for the references, so the atlas's resizing does not touch them.
    reference_ = TTF_OpenFont(path.c_str(), 32);
    ASSERT_NE(font_, nullptr);
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 900, 160, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr);
    atlas_ = new GlyphAtlas(renderer_, font_);
  }
  void TearDown() override {
    delete atlas_;
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (target_ != nullptr) SDL_FreeSurface(target_);
    if (font_ != nullptr) TTF_CloseFont(font_);
    if (reference_ != nullptr) TTF_CloseFont(reference_);
    TTF_Quit();
  }
  static Uint8 Alpha(const SDL_Surface* s, int x, int y) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    return Uint8(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x] >> 24);
  }
  // The line drawn by the atlas at (10, 10) on a clear target, in white.
  void DrawAtlas(const std::string& text, int pixels) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer_);
    ASSERT_TRUE(atlas_->Draw(text, pixels, 10, 10, 1, SDL_Color{255, 255, 255, 255})) << text;
    SDL_RenderFlush(renderer_);
  }
  SDL_Surface* Reference(const std::string& text, int pixels) {
    TTF_SetFontSize(reference_, pixels);
    return TTF_RenderUTF8_Blended(reference_, text.c_str(), SDL_Color{255, 255, 255, 255});
  }
  // Summed alpha of the target in rows [y0, y1) (ink only counts as much as it covers).
  static long Ink(const SDL_Surface* s, int x0, int y0, int w, int h) {
    long sum = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) sum += Alpha(s, x, y);
    return sum;
  }

  TTF_Font* font_ = nullptr;
  TTF_Font* reference_ = nullptr;
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  GlyphAtlas* atlas_ = nullptr;
};

TEST_P(GlyphAtlasTest, SingleLettersMatchSdlTtfPixelForPixel) {
  for (int pixels : {12, 46, 58}) {
    for (const char* letter : {"A", "J", "Q", "W", "g", "j", "7", "?"}) {
      SDL_Surface* ref = Reference(letter, pixels);
      ASSERT_NE(ref, nullptr);
      const GlyphAtlas::Extent e = atlas_->Measure(letter, pixels);
      EXPECT_EQ(e.w, ref->w) << letter << " at " << pixels;
      EXPECT_EQ(e.h, ref->h) << letter << " at " << pixels;
      DrawAtlas(letter, pixels);
      int differing = 0;
      for (int y = 0; y < ref->h; ++y)
        for (int x = 0; x < ref->w; ++x) differing += std::abs(Alpha(ref, x, y) - Alpha(target_, x + 10, y + 10)) > 2;
      EXPECT_EQ(differing, 0) << letter << " at " << pixels;
      // Nothing outside its box.
      EXPECT_EQ(Ink(target_, 0, 0, target_->w, target_->h), Ink(target_, 10, 10, ref->w, ref->h)) << letter;
      SDL_FreeSurface(ref);
    }
  }
}

TEST_P(GlyphAtlasTest, LinesKeepSdlTtfWidthAndEveryGlyphsInk) {
  const char* lines[] = {"Word Search", "7/100", "Watch a short video to reveal a word?", "Complete: 7/100 Levels",
                         "AVATAR", "Enjoying the game?", "No video available right now", "fjord"};
  for (int pixels : {28, 40}) {
    for (const char* line : lines) {
      SDL_Surface* ref = Reference(line, pixels);
      ASSERT_NE(ref, nullptr);
      const GlyphAtlas::Extent e = atlas_->Measure(line, pixels);
      // Kerning comes from SDL2_ttf's shaping pair by pair, in whole pixels; the fractions it
      // drops add up to about a pixel in a hundred along a line, never more.
      EXPECT_NEAR(e.w, ref->w, 1 + ref->w / 100) << line << " at " << pixels;
      EXPECT_EQ(e.h, ref->h) << line;
      DrawAtlas(line, pixels);
      const long want = Ink(ref, 0, 0, ref->w, ref->h), got = Ink(target_, 0, 0, target_->w, target_->h);
      EXPECT_NEAR(double(got), double(want), 0.02 * double(want)) << line << ": a glyph lost or doubled";
      // Every glyph lands where SDL2_ttf puts it within that drift: each band of 8 columns of
      // the reference finds its ink in the atlas's line within the drift either side, and a
      // band's middle holds no more ink than the reference band could give it.
      for (int x0 = 0; x0 + 8 <= ref->w; x0 += 8) {
        const int slack = 2 + x0 / 100;
        const long r = Ink(ref, x0, 0, 8, ref->h);
        const long wide = Ink(target_, 10 + x0 - slack, 10, 8 + 2 * slack, ref->h);
        const long wider = Ink(ref, x0 - 2 * slack, 0, 8 + 4 * slack, ref->h);
        EXPECT_GE(wide + 255 * 4, r) << line << ", columns " << x0 << "+8";
        EXPECT_LE(Ink(target_, 10 + x0, 10, 8, ref->h), wider + 255 * 4) << line << ", columns " << x0 << "+8";
      }
      SDL_FreeSurface(ref);
    }
  }
}

TEST_P(GlyphAtlasTest, ManySizesStayWithinThePagesAndStillDrawRight) {
  // An animation sweeping through every size: far more glyphs than the pages hold.
  for (int round = 0; round < 3; ++round)
    for (int pixels = 8; pixels < 160; ++pixels) {
      atlas_->Make("ABCDEFGHIJKLMNOPQRSTUVWXYZ", pixels);
      ASSERT_LE(atlas_->pageCount(), GlyphAtlas::kMaxPages);
    }
  // A letter larger than a page (a very large window) still draws.
  SDL_Surface* huge = Reference("W", 400);
  EXPECT_EQ(atlas_->Measure("W", 400).w, huge->w);
  SDL_FreeSurface(huge);
  SDL_Surface* ref = Reference("Q", 46);
  DrawAtlas("Q", 46);
  int differing = 0;
  for (int y = 0; y < ref->h; ++y)
    for (int x = 0; x < ref->w; ++x) differing += std::abs(Alpha(ref, x, y) - Alpha(target_, x + 10, y + 10)) > 2;
  EXPECT_EQ(differing, 0);
  SDL_FreeSurface(ref);
}

INSTANTIATE_TEST_SUITE_P(Faces, GlyphAtlasTest, ::testing::Values(std::string("game"), std::string(kFallbackFace)),
                         [](const auto& info) { return info.index == 0 ? std::string("GameFace") : std::string("FallbackFace"); });

}  // namespace
}  // namespace desktop
