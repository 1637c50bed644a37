// Where the shared scene painter puts things: the board keeps its letters inside its own box,
// a text being written out stays in place, stars have no seams, the banner's line fits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "draw/overlays.h"
#include "draw/scene_painter.h"
#include "hosts/headless/headless_host.h"

namespace {

// Paints nothing; notes each text (with what any clip in force lets through) and each polygon.
class NotePainter : public draw::Painter {
 public:
  struct Ink {
    std::string text;
    Rect drawn;    // the box the text is drawn into
    Rect showing;  // what of it the clips let through
  };
  std::vector<Ink> texts;
  std::vector<std::vector<Vec2>> polygons;
  float charWidth = 0.6f;  // of the size, per character

  void FillRect(Rect, Color) override {}
  void FillRoundedRect(Rect, float, Color) override {}
  void StrokeRoundedRect(Rect, float, float, Color) override {}
  void FillCircle(Vec2, float, Color) override {}
  void FillConvex(std::span<const Vec2> points, Color) override { polygons.emplace_back(points.begin(), points.end()); }
  void Line(Vec2, Vec2, float, Color) override {}
  void VerticalGradient(Rect, Color, Color) override {}
  void Text(const std::string& text, Vec2 centre, float size, Color, float scale) override {
    const Rect box = TextBounds(text, centre, size, scale);
    texts.push_back({text, box, clips_.empty() ? box : draw::Intersection(box, clips_.back())});
  }
  float TextWidth(const std::string& text, float size) override { return charWidth * size * float(text.size()); }
  Rect TextBounds(const std::string& text, Vec2 c, float size, float scale) override {
    const float w = TextWidth(text, size) * scale, h = size * scale;
    return {c.x - w / 2, c.y - h / 2, w, h};
  }
  void Clip(const Rect*) override {}
  bool PushClip(Rect r) override {
    clips_.push_back(clips_.empty() ? r : draw::Intersection(clips_.back(), r));
    return clips_.back().w > 0;
  }
  void PopClip() override { clips_.pop_back(); }
  void ClearSurface(Color) override {}
  void ClipSurface(const draw::PixelBox*) override {}
  void FillSurface(draw::PixelBox, Color) override {}

 private:
  std::vector<Rect> clips_;
};

bool IsLetter(const std::string& t) { return t.size() == 1 && t[0] >= 'A' && t[0] <= 'Z'; }

TEST(SceneLayout, DroppingLettersNeverPaintOverTheTopBar) {
  HeadlessHost host;
  host.ForceIntroStyle(2);
  host.Start();
  const Element& root = host.game().root();
  const Rect board = root.Child("board")->CanvasRect();
  bool sawOneAbove = false;
  // Through the fall and its bounces, each frame drawn whole and drawn again from its survey.
  for (int frame = 0; frame < 120; frame += 6) {
    NotePainter notes;
    draw::ScenePainter painter(notes);
    painter.Draw(root);
    std::vector<draw::Footprint> survey;
    painter.Survey(root, survey);
    painter.Draw({0, 0, 720, 1280}, survey);
    for (const auto& ink : notes.texts) {
      if (!IsLetter(ink.text)) continue;
      if (ink.drawn.y < board.y) sawOneAbove = true;
      if (ink.showing.w <= 0 || ink.showing.h <= 0) continue;
      EXPECT_GE(ink.showing.y, board.y) << "frame " << frame;
    }
    host.Frames(6);
  }
  // The letters did come down from above the board: the clip was put to the test.
  EXPECT_TRUE(sawOneAbove);
}

TEST(SceneLayout, TheTypedWinTextStaysWhereItsWholeWillBe) {
  HeadlessHost host;
  host.ForceIntroStyle(3);
  host.Start();
  GamePlay& g = host.game().gamePlay();
  g.AfterAd();  // the win panel, typing its left-to-complete text
  const Element& rest = *g.restTxt;
  std::vector<float> lefts;
  std::string last;
  for (int frame = 0; frame < 160; ++frame) {
    host.Frame();
    if (rest.text() == last || rest.text().empty()) continue;
    last = rest.text();
    NotePainter notes;
    draw::ScenePainter painter(notes);
    painter.Draw(host.game().root());
    for (const auto& ink : notes.texts)
      if (!ink.text.empty() && last.compare(0, ink.text.size(), ink.text) == 0) {
        lefts.push_back(ink.drawn.x);  // the first line's left edge
        break;
      }
  }
  ASSERT_GT(lefts.size(), 10u);
  for (float x : lefts) EXPECT_NEAR(x, lefts.back(), 0.01f);
}

TEST(SceneLayout, AStarIsSolidToItsOutlineWithNoSeamAndNothingPastIt) {
  // The star is drawn as convex pieces, each with a soft edge about a pixel wide. Where only
  // soft edges cover a point inside the outline, the background shows through as a seam or a
  // dent; a piece reaching past the outline shows as a notch.
  NotePainter notes;
  draw::ScenePainter painter(notes);
  const Rect box{0, 0, 80, 80};
  painter.DrawIcon(Icon::Star, box, kOpaqueWhite, kOpaqueBlack);
  ASSERT_GE(notes.polygons.size(), 5u);
  // The outline, as the icon defines it: points at 0.95 of the half side, inner corners at 0.4.
  const Vec2 o = box.Center();
  const float u = 40, pi = 3.14159265f;
  std::vector<Vec2> outline;
  for (int k = 0; k < 10; ++k) {
    const float a = -pi / 2 + float(k) * pi / 5, r = (k % 2 == 0 ? 0.95f : 0.4f) * u;
    outline.push_back({o.x + std::cos(a) * r, o.y + std::sin(a) * r});
  }
  // Signed distance from p to a closed polygon's outline: positive inside (by crossings).
  auto depth = [](const std::vector<Vec2>& poly, Vec2 p) {
    bool in = false;
    float nearest = 1e9f;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
      const Vec2 a = poly[j], b = poly[i];
      if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) in = !in;
      const float dx = b.x - a.x, dy = b.y - a.y;
      const float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
      nearest = std::min(nearest, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return in ? nearest : -nearest;
  };
  for (const auto& piece : notes.polygons)
    for (Vec2 v : piece) EXPECT_GE(depth(outline, v), -0.01f) << "a corner past the outline at " << v.x << "," << v.y;
  int uncovered = 0;
  for (float y = 0; y <= 80; y += 0.25f)
    for (float x = 0; x <= 80; x += 0.25f) {
      if (depth(outline, {x, y}) < 0.75f) continue;
      float best = -1e9f;
      for (const auto& piece : notes.polygons) best = std::max(best, depth(piece, {x, y}));
      if (best < 0.25f) ++uncovered;  // three quarters of a soft edge or more: solid to the eye
    }
  EXPECT_EQ(uncovered, 0) << "points inside the outline covered by no piece's solid middle";
}

TEST(SceneLayout, TheBannerLineFitsOnOneLineAtAnySize) {
  // Type measured wide, as small window sizes round it: the line is made smaller, never broken.
  for (float charWidth : {0.5f, 0.8f, 1.2f}) {
    NotePainter notes;
    notes.charWidth = charWidth;
    draw::ScenePainter painter(notes);
    const Rect slot{0, 1180, 720, 100};
    draw::DrawBannerAdvert(painter, notes, slot);
    std::vector<NotePainter::Ink> lines;
    for (const auto& ink : notes.texts)
      if (ink.text != "Advert") lines.push_back(ink);
    ASSERT_EQ(lines.size(), 1u) << charWidth;
    EXPECT_LE(lines[0].drawn.w, slot.w - 170 + 0.01f);
    EXPECT_GE(lines[0].drawn.x, slot.x + 150 - 0.01f);
  }
}

TEST(SceneLayout, ALongTitleStaysOnOneLineInsideItsBox) {
  HeadlessHost host;
  host.Start();
  Element& title = *host.game().root().Child("title");
  title.SetText("Musical Instrument");
  NotePainter notes;
  draw::ScenePainter painter(notes);
  painter.Draw(host.game().root());
  std::vector<NotePainter::Ink> lines;
  for (const auto& ink : notes.texts)
    if (ink.text.size() > 1 && std::string("Musical Instrument").find(ink.text) != std::string::npos) lines.push_back(ink);
  ASSERT_EQ(lines.size(), 1u);
  const Rect box = title.CanvasRect();
  EXPECT_GE(lines[0].drawn.x, box.x);
  EXPECT_LE(lines[0].drawn.x + lines[0].drawn.w, box.x + box.w);
  EXPECT_LE(lines[0].drawn.y + lines[0].drawn.h, box.y + box.h);
}

TEST(SceneLayout, TheBandsMoveWithTheBoardOnEveryScreenShape) {
  HeadlessHost host;
  host.Start();
  const Element& root = host.game().root();
  for (Vec2 canvas : {Vec2{720, 1280}, Vec2{720, 1560}, Vec2{900, 1280}}) {
    host.game().Fit(canvas, {});
    const Rect board = root.Child("board")->CanvasRect(), bands = root.Child("bands")->CanvasRect();
    EXPECT_EQ(bands.x, board.x);
    EXPECT_EQ(bands.y, board.y);
    EXPECT_EQ(bands.w, board.w);
    EXPECT_EQ(bands.h, board.h);
  }
}

}  // namespace
