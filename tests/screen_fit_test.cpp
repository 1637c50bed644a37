// The layout on screens of every shape: on the 9:16 design nothing moves; on longer phones
// (9:19.5 to 9:21, with notches and home bars) the background and scrims cover the whole
// canvas, the banner sits on the bottom edge of the safe area, and the board's part is centred
// between the top bar and the banner; on screens wider than tall (phones and tablets held
// sideways, desktop windows) the board takes the height on the left and the rest stands beside
// it. Touches follow the moved board.
#include <gtest/gtest.h>

#include <map>

#include "open_board.h"

namespace {

struct Shape {
  const char* name;
  float width, height;  // the screen, in pixels
  SafeInsets safe;      // in canvas units (upright shapes) or pixels (wide ones)
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

const Shape kShapes[] = {
    {"phone 9:19.5", 1080, 2340, {0, 28, 0, 16}},
    {"phone 9:20", 1082, 2402, {0, 0, 0, 0}},
    {"phone 9:21 with a notch", 1080, 2520, {0, 60, 0, 24}},
    {"phone 9:20 held with a side notch", 1082, 2402, {30, 20, 10, 20}},
    {"tablet 820x1180 upright", 1640, 2360, {}},
    // Side by side would show the board smaller here.
    {"window barely wider than tall", 1010, 1000, {}},
};

// Insets here in pixels.
const Shape kWideShapes[] = {
    {"phone 9:20 held sideways", 2402, 1082, {}},
    {"phone held sideways, notch on the left", 2402, 1082, {80, 0, 40, 24}},
    {"tablet 1180x820 sideways", 2360, 1640, {}},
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

class FitsWideShape : public ::testing::TestWithParam<Shape> {};

TEST_P(FitsWideShape, BoardAtTheWholeHeightAndTheRestBesideIt) {
  const Shape& shape = GetParam();
  Scenario s;
  StartOpen(s, 1);
  // These insets are in the screen's pixels, as a host has them before it knows the scale.
  const float scale = CanvasScaleFor(shape.width, shape.height, shape.safe);
  const Vec2 canvas{shape.width / scale, shape.height / scale};
  const SafeInsets in{shape.safe.left / scale, shape.safe.top / scale, shape.safe.right / scale, shape.safe.bottom / scale};
  s.host().game().Fit(canvas, in);
  const Rect safe{in.left, in.top, canvas.x - in.left - in.right, canvas.y - in.top - in.bottom};
  auto inside = [&](Rect r) {
    return r.x >= safe.x - kEps && r.y >= safe.y - kEps && r.x + r.w <= safe.x + safe.w + kEps &&
           r.y + r.h <= safe.y + safe.h + kEps;
  };
  EXPECT_TRUE(s.host().game().fit().wide);

  // Bigger than the upright screen would be on this shape, and no bars.
  EXPECT_GT(scale, std::min(shape.width / kCanvasWidth, shape.height / kCanvasHeight));
  for (const char* full : {"background", "winPanel", "hintBoard", "settingsBoard", "rateBoard", "blocker"}) {
    const Rect r = At(s, full);
    EXPECT_TRUE(r.x == 0 && r.y == 0 && std::abs(r.w - canvas.x) < kEps && std::abs(r.h - canvas.y) < kEps) << full;
  }
  // The board on the left at the safe area's whole height, less its margins, centred in it.
  const Rect board = At(s, "board");
  EXPECT_TRUE(inside(board));
  EXPECT_NEAR(board.x, in.left + kWideMargin, kEps);
  EXPECT_NEAR(board.y - safe.y, safe.y + safe.h - (board.y + board.h), kEps);
  // As big as the shape allows: the board and its margins take the whole height, or the board
  // and the column the whole width.
  EXPECT_TRUE(std::abs(safe.h - kWideHeight) < kEps || std::abs(safe.w - kWideWidth) < kEps) << safe.w << "x" << safe.h;
  // Beside it, from top to bottom, each clear of the next: the top bar, the word list, the
  // hint, the banner on the safe area's bottom edge; all on one centre line.
  const Rect settings = At(s, "settings"), title = At(s, "title"), counter = At(s, "counter");
  const Rect words = At(s, "words"), hint = At(s, "hint"), banner = At(s, "bannerSlot");
  for (Rect r : {settings, title, counter, words, hint, banner}) {
    EXPECT_TRUE(inside(r)) << r.x << "," << r.y;
    EXPECT_GE(r.x, board.x + board.w + kWideMargin - kEps);
  }
  EXPECT_LE(settings.y + settings.h, words.y);
  EXPECT_LE(words.y + words.h, hint.y);
  EXPECT_LE(hint.y + hint.h, banner.y);
  EXPECT_NEAR(banner.y + banner.h, safe.y + safe.h, kEps);
  for (Rect r : {words, hint, banner}) EXPECT_NEAR(r.x + r.w / 2, title.x + title.w / 2, kEps);
  // The notices show over the column, not off the screen.
  for (const char* notice : {"noAdsNotice", "noHintNotice", "noLinkNotice"}) EXPECT_TRUE(inside(At(s, notice))) << notice;
  // Every panel's card, the medium rectangle and the consent dialog within the safe area; the
  // full-screen advert's content and its close control too, at its own scale.
  for (const char* card : {"winPanel/card", "winPanel/rectSlot", "hintBoard/card", "settingsBoard/card", "rateBoard/card"})
    EXPECT_TRUE(inside(At(s, card))) << card;
  const ScreenFit& fit = s.host().game().fit();
  const Rect dialog{60 + fit.panels.x, 330 + fit.panels.y, 600, 560};
  EXPECT_TRUE(inside(dialog));
  const float k = fit.advertScale;
  const Rect advert{fit.advert.x, fit.advert.y + 20 * k, kCanvasWidth * k, 1000 * k};
  EXPECT_TRUE(inside(advert)) << advert.y << " " << advert.h;
  EXPECT_GT(k, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, FitsWideShape, ::testing::ValuesIn(kWideShapes));

TEST(ScreenFit, APhoneHeldSidewaysHasCellsFortyPointsApart) {
  // 915 x 412 points at 2.625 device pixels each: the cells' pitch in points.
  const float scale = CanvasScaleFor(2402, 1082) / 2.625f;
  EXPECT_GE((kTileSize + kTileGap) * scale, 40);
  // Upright, the same screen turned keeps the design's size.
  EXPECT_FLOAT_EQ(CanvasScaleFor(1082, 2402), 1082 / kCanvasWidth);
}

class MovedBoard : public ::testing::TestWithParam<Shape> {};

TEST_P(MovedBoard, TouchesFindAWord) {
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
INSTANTIATE_TEST_SUITE_P(Upright, MovedBoard, ::testing::ValuesIn(kShapes));
INSTANTIATE_TEST_SUITE_P(Wide, MovedBoard, ::testing::ValuesIn(kWideShapes));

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
