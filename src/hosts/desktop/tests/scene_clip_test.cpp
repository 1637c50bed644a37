// The board keeps its letters inside its own box: the drop-in intro never paints a letter over
// the top bar (settings, title, counter), whether the frame is drawn whole or in parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../../headless/headless_host.h"
#include "../scene_painter.h"

namespace {

// Paints nothing; notes where each one-letter text would show once the clips in force cut it.
class InkPainter : public draw::Painter {
 public:
  struct Ink {
    Rect drawn;   // the box the letter is drawn into
    Rect showing; // what of it any clip lets through
  };
  std::vector<Ink> letters;

  void FillRect(Rect, Color) override {}
  void FillRoundedRect(Rect, float, Color) override {}
  void StrokeRoundedRect(Rect, float, float, Color) override {}
  void FillCircle(Vec2, float, Color) override {}
  void FillConvex(const std::vector<Vec2>&, Color) override {}
  void Line(Vec2, Vec2, float, Color) override {}
  void VerticalGradient(Rect, Color, Color) override {}
  void Text(const std::string& text, Vec2 centre, float size, Color, float scale) override {
    if (text.size() != 1 || text[0] < 'A' || text[0] > 'Z') return;
    const Rect box = TextBounds(text, centre, size, scale);
    letters.push_back({box, clips_.empty() ? box : draw::Intersection(box, clips_.back())});
  }
  float TextWidth(const std::string& text, float size) override { return 0.6f * size * float(text.size()); }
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

 private:
  std::vector<Rect> clips_;
};

TEST(SceneClip, DroppingLettersNeverPaintOverTheTopBar) {
  HeadlessHost host;
  host.ForceIntroStyle(2);
  host.Start();
  const Element& root = host.game().root();
  const Rect board = root.Child("board")->CanvasRect();
  bool sawOneAbove = false;
  // Through the fall and its bounces, each frame drawn whole and drawn again from its survey.
  for (int frame = 0; frame < 120; frame += 6) {
    InkPainter ink;
    draw::ScenePainter painter(ink);
    painter.Draw(root);
    std::vector<draw::Footprint> survey;
    painter.Survey(root, survey);
    painter.Draw({0, 0, 720, 1280}, survey);
    for (const auto& letter : ink.letters) {
      if (letter.drawn.y < board.y) sawOneAbove = true;
      if (letter.showing.w <= 0 || letter.showing.h <= 0) continue;
      EXPECT_GE(letter.showing.y, board.y) << "frame " << frame;
    }
    host.Frames(6);
  }
  // The letters did come down from above the board: the clip was put to the test.
  EXPECT_TRUE(sawOneAbove);
}

}  // namespace
