// Playing with the keyboard: a cursor over the grid that the arrow keys move, and Space that
// presses and lifts a finger at it, so a held Space and the arrows drag a line.
#pragma once

#include "platform/element.h"

namespace app {

class KeyboardCursor {
 public:
  static constexpr int kColumns = 9;
  static constexpr int kRows = 10;

  // Moves by whole cells and stays on the grid; true when it moved.
  bool Move(int dColumn, int dRow);
  // Moves to a cell of the grid, 1-based; true when it moved.
  bool MoveTo(int column, int row) { return Move(column - column_, row - row_); }
  int column() const { return column_; }
  int row() const { return row_; }
  // The cell's box on the canvas, from the board's own arrangement.
  Rect CellBox(const Element& board) const;

  bool visible = false;  // shown once the keyboard is used, hidden again by the mouse
  bool held = false;     // Space is down

 private:
  int column_ = 5;
  int row_ = 5;
};

}  // namespace app
