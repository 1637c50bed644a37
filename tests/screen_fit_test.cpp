// The layout on screens of every shape: on the 9:16 design nothing moves; on longer phones
// (9:19.5 to 9:21, with notches and home bars) and wide desktop windows the background and
// scrims cover the whole canvas, the banner sits on the bottom edge of the safe area, and the
// board's part is centred between the top bar and the banner; touches follow the moved board.
#include <gtest/gtest.h>

#include <map>

#include "open_board.h"

namespace {

struct Shape {
  const char* name;
  float width, height;  // the screen, in pixels
  SafeInsets safe;      // in canvas units
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

const Shape kShapes[] = {
    {"phone 9:19.5", 1080, 2340, {0, 28, 0, 16}},
    {"phone 9:20", 1082, 2402, {0, 0, 0, 0}},
    {"phone 9:21 with a notch", 1080, 2520, {0, 60, 0, 24}},
    {"phone 9:20 held with a side notch", 1082, 2402, {30, 20, 10, 20}},
    {"desktop window 16:9", 1920, 1080, {}},
    {"desktop window 4:3", 1024, 768, {}},
};

Rect At(Scenario& s, const std::string& path) {
  Element* e = &s.host().game().root();
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    e = e->Child(path.substr(start, slash - start));
    if (e == nullptr || slash == std::string::npos) break;
    start = slash + 1;
  }
  EXPECT_NE(e, nullptr) << path;
  return e != nullptr ? e->CanvasRect() : Rect{};
}

constexpr float kEps = 0.01f;

class FitsShape : public ::testing::TestWithParam<Shape> {};

TEST_P(FitsShape, FillsTheScreenAndCentresTheBoardInTheSafeArea) {
  const Shape& shape = GetParam();
  Scenario s;
  StartOpen(s, 1);
  const float scale = CanvasScaleFor(shape.width, shape.height);
  const Vec2 canvas{shape.width / scale, shape.height / scale};
  s.host().game().Fit(canvas, shape.safe);
  const SafeInsets& in = shape.safe;

  // The canvas is the whole screen, at least the design in both directions.
  EXPECT_NEAR(canvas.x * scale, shape.width, 0.5f);
  EXPECT_NEAR(canvas.y * scale, shape.height, 0.5f);
  EXPECT_GE(canvas.x, kCanvasWidth - kEps);
  EXPECT_GE(canvas.y, kCanvasHeight - kEps);
  // No bars: the background, the scrims and the blocker cover all of it.
  for (const char* full : {"background", "winPanel", "hintBoard", "settingsBoard", "rateBoard", "blocker"}) {
    const Rect r = At(s, full);
    EXPECT_NEAR(r.x, 0, kEps) << full;
    EXPECT_NEAR(r.y, 0, kEps) << full;
    EXPECT_NEAR(r.w, canvas.x, kEps) << full;
    EXPECT_NEAR(r.h, canvas.y, kEps) << full;
  }
  // The banner on the safe area's bottom edge; the top bar under its top edge.
  const Rect banner = At(s, "bannerSlot");
  EXPECT_NEAR(banner.y + banner.h, canvas.y - in.bottom, kEps);
  EXPECT_NEAR(At(s, "settings").y - in.top, 12, kEps);
  // Board, word list and hint centred across the safe width, clear of the banner, and the
  // height beyond the design split evenly above and below them.
  const float safeMid = in.left + (canvas.x - in.left - in.right) / 2;
  const Rect board = At(s, "board"), words = At(s, "words"), hint = At(s, "hint");
  for (Rect r : {board, words, hint, banner}) EXPECT_NEAR(r.x + r.w / 2, safeMid, kEps);
  EXPECT_LE(hint.y + hint.h, banner.y);
  const float above = board.y - (in.top + 110), below = banner.y - (hint.y + hint.h) - 38;
  EXPECT_NEAR(above, below, kEps);
  EXPECT_GE(above, -kEps);
  // Panels' cards stay inside the safe area.
  const Rect card = At(s, "settingsBoard/card");
  EXPECT_GE(card.y, in.top - kEps);
  EXPECT_LE(card.y + card.h, canvas.y - in.bottom + kEps);
  EXPECT_NEAR(card.x + card.w / 2, safeMid, kEps);
}

TEST_P(FitsShape, TouchesFindAWordOnTheMovedBoard) {
  Scenario s;
  StartOpen(s, 1);
  const Shape& shape = GetParam();
  const float scale = CanvasScaleFor(shape.width, shape.height);
  s.host().game().Fit({shape.width / scale, shape.height / scale}, shape.safe);
  // CAT: row 5, columns 5 to 7, wherever the board now is.
  const Vec2 at = s.host().game().fit().play;
  auto cell = [&](int column) {
    const Vec2 c = HeadlessHost::CellCentre(column, 5);
    return Vec2{c.x + at.x, c.y + at.y};
  };
  s.host().FingerDown(0, cell(5));
  s.host().Frame();
  for (int column : {6, 7}) {
    s.host().FingerMove(0, cell(column));
    s.host().Frame();
  }
  s.host().FingerUp(0);
  s.host().Frames(2);
  EXPECT_EQ(s.Dump()["found"], 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FitsShape, ::testing::ValuesIn(kShapes));

TEST(ScreenFit, TheDesignShapeMovesNothing) {
  Scenario s;
  StartOpen(s, 1);
  std::map<const Element*, Rect> before;
  std::function<void(const Element&)> walk = [&](const Element& e) {
    before[&e] = e.CanvasRect();
    for (const auto& c : e.children()) walk(*c);
  };
  walk(s.host().game().root());
  s.host().game().Fit({kCanvasWidth, kCanvasHeight});
  for (const auto& [e, r] : before) {
    const Rect now = e->CanvasRect();
    EXPECT_TRUE(now.x == r.x && now.y == r.y && now.w == r.w && now.h == r.h) << e->name();
  }
}

}  // namespace
