// The cursor's moves and where its cell is.
#include "keyboard_cursor.h"

#include <algorithm>

namespace app {

bool KeyboardCursor::Move(int dColumn, int dRow) {
  // Cells count from 1: a step right from column 9 clamps back to 9, and the answer is false if
  // the row stayed too.
  const int c = std::clamp(column_ + dColumn, 1, kColumns);
  const int r = std::clamp(row_ + dRow, 1, kRows);
  const bool moved = c != column_ || r != row_;
  column_ = c;
  row_ = r;
  return moved;
}

Rect KeyboardCursor::CellBox(const Element& board) const {
  const GridArrangement& g = board.grid();
  const Rect b = board.CanvasRect();
  // Column 1 lies on the board's own edge, so it is zero steps in.
  return {b.x + float(column_ - 1) * (g.cellW + g.gapX), b.y + float(row_ - 1) * (g.cellH + g.gapY), g.cellW, g.cellH};
}

}  // namespace app
