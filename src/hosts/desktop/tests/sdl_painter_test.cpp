// The SDL painter over a long session: what it keeps made (the glyphs of its texts, its
// shapes) stays within a bound however many different texts are drawn and however often the
// window's scale changes, and a text drawn after all was let go looks as before. Outlines stay
// on their shape's edge.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "hosts/desktop/sdl_painter.h"

namespace {

// Enough for every text one screen shows at once many times over; far fewer than one session
// draws.
constexpr std::size_t kFewHundred = 1024;

class SdlPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    if (desktop::FindFont().empty()) GTEST_SKIP() << "no font installed";
    painter_ = std::make_unique<desktop::SdlPainter>(renderer_, desktop::FindFont());
  }
  void TearDown() override {
    painter_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    TTF_Quit();
  }
  // How many pixels of the box around `centre` are not black.
  int Lit(Vec2 centre) const {
    int lit = 0;
    const auto* px = static_cast<const Uint32*>(surface_->pixels);
    for (int y = int(centre.y) - 30; y < int(centre.y) + 30; ++y)
      for (int x = int(centre.x) - 60; x < int(centre.x) + 60; ++x) lit += (px[y * surface_->pitch / 4 + x] & 0xffffff) != 0;
    return lit;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<desktop::SdlPainter> painter_;
};

TEST_F(SdlPainterTest, ASessionOfTypedTextsKeepsTheCachesBounded) {
  // The win panel types its text one letter a frame: every prefix is a new text, at every
  // level of a session.
  const Color white{1, 1, 1, 1};
  std::size_t drawn = 0;
  for (int level = 1; level <= 100; ++level) {
    const std::string text = std::to_string(100 - level) + " levels left to complete the game!";
    for (std::size_t n = 1; n <= text.size(); ++n, ++drawn) {
      painter_->Text(text.substr(0, n), {360, 700}, 28, white, 1);
      painter_->TextWidth(text.substr(0, n), 28);
    }
    // The letters of a board growing in, from half size up.
    for (char c = 'A'; c <= 'Z'; ++c)
      for (float scale = 0.5f; scale <= 1.0f; scale += 0.05f) painter_->Text(std::string(1, c), {100, 100}, 46, white, scale);
  }
  ASSERT_GT(drawn, 3 * kFewHundred);
  EXPECT_LE(painter_->cachedGlyphs(), 2 * kFewHundred);
  EXPECT_LE(painter_->cachedShapes(), kFewHundred);

  // A window resized again and again: a new scale, so new font sizes, for every size.
  for (int step = 0; step < 400; ++step) {
    painter_->SetCamera(0.5f + float(step) * 0.004f, {0, 0});
    painter_->Text("LEVEL 25/100", {360, 300}, 44, white, 1);
    painter_->FillRoundedRect({100, 100, 200, 80}, 20, white);
  }
  EXPECT_LE(painter_->cachedGlyphs(), 2 * kFewHundred);
  EXPECT_LE(painter_->cachedShapes(), kFewHundred);
  painter_->SetCamera(1, {0, 0});

  // Drawn again after all that, a text still paints.
  SDL_FillRect(surface_, nullptr, 0);
  painter_->Text("1 levels left", {360, 300}, 28, white, 1);
  EXPECT_GT(Lit({360, 300}), 50);
}

TEST_F(SdlPainterTest, AnOutlinePaintsNothingPastItsEdge) {
  // A pill (the hint button: its half circles meet at the middle of each end), a card with
  // round corners and straight sides, and a square: nothing further out than half the line's
  // width and the soft pixel beyond it.
  struct Case {
    const char* what;
    Rect r;
    float radius, width;
  } cases[] = {
      {"pill", {100, 100, 260, 60}, 30, 3},
      {"pill at its own radius", {100, 300, 300, 80}, 40, 4},
      {"card", {100, 500, 300, 200}, 24, 3},
      {"square", {100, 800, 200, 200}, 0, 2},
  };
  const Color white{1, 1, 1, 1};
  const auto* px = static_cast<const Uint32*>(surface_->pixels);
  for (const Case& c : cases) {
    SDL_FillRect(surface_, nullptr, 0);
    painter_->StrokeRoundedRect(c.r, c.radius, c.width, white);
    const float reach = c.width / 2 + 1.5f;
    int outside = 0, lit = 0;
    for (int y = 0; y < surface_->h; ++y)
      for (int x = 0; x < surface_->w; ++x) {
        if ((px[y * surface_->pitch / 4 + x] & 0xffffff) == 0) continue;
        ++lit;
        const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
        outside += fx < c.r.x - reach || fx > c.r.x + c.r.w + reach || fy < c.r.y - reach || fy > c.r.y + c.r.h + reach;
      }
    EXPECT_GT(lit, 100) << c.what;
    EXPECT_EQ(outside, 0) << c.what;
  }
}

}  // namespace
