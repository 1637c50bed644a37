// The bands under found words and the live selection: a rounded stroke from the first cell to
// the last in the word's colour, so that words that cross stay traceable.
#include "platform/scene.h"
#include "game_play.h"

namespace {
// The middle of a cell's box in the board.
Vec2 CentreOf(const ItemScr& cell) {
  const Element* box = cell.t->parent();
  return box != nullptr ? box->rect().Center() : cell.t->rect().Center();
}
}  // namespace

void GamePlay::PlaceBand(Element& e, const ItemScr& first, const ItemScr& last, Color word) {
  Color shade = word;
  for (std::size_t k = 0; k < colors.size() && k < bandColors.size(); ++k)
    if (ColorEquals(colors[k], word)) shade = bandColors[k];
  const Vec2 a = CentreOf(first), b = CentreOf(last);
  const float h = e.radius();
  e.SetRect({std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::abs(b.x - a.x) + 2 * h, std::abs(b.y - a.y) + 2 * h});
  e.SetEnds(a, b);
  e.SetColor(shade);
  e.Show();
}

void GamePlay::ShowBands() {
  if (bands == nullptr || band == nullptr) return;
  // One band per word of the board and one for the selection, made with the first board.
  while (bandPool_.size() < res.size() + 1) {
    Element* e = services_.scene.Instantiate(*band, *bands);
    e->Hide();
    bandPool_.push_back(e);
  }
  std::size_t used = 0;
  // In the order the words were found, the selection last: the newest lies on top.
  for (const FoundLine& line : foundLines_) {
    if (used >= bandPool_.size()) break;
    PlaceBand(*bandPool_[used++], *allItem[std::size_t(line.first)], *allItem[std::size_t(line.last)], line.color);
  }
  if (!ChosenItems->empty() && used < bandPool_.size())
    PlaceBand(*bandPool_[used++], *ChosenItems->front(), *ChosenItems->back(), c);
  for (std::size_t i = used; i < bandPool_.size(); ++i) bandPool_[i]->Hide();
}
