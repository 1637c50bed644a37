# Sourced by the end-to-end tests: drag_cells WINDOW C1 R1 C2 R2 drags the mouse in a straight
# line from cell (C1, R1) to cell (C2, R2), counted from 1, of a 720 x 1280 window, where window
# points are canvas pixels; drag_cat WINDOW drags across CAT in level 1 (row 5, columns 5-7).
drag_cells() {
  local window=$1 c1=$2 r1=$3 c2=$4 r2=$5
  # Cell centres: x = 20 + (column - 1) * 76 + 36, y = 110 + (row - 1) * 76 + 36.
  local x1=$((20 + (c1 - 1) * 76 + 36)) y1=$((110 + (r1 - 1) * 76 + 36))
  local x2=$((20 + (c2 - 1) * 76 + 36)) y2=$((110 + (r2 - 1) * 76 + 36))
  local steps=$(( ( (x2 > x1 ? x2 - x1 : x1 - x2) + (y2 > y1 ? y2 - y1 : y1 - y2) ) / 8 )) i
  xdotool mousemove --window "$window" "$x1" "$y1"
  xdotool mousedown 1
  for i in $(seq 1 "$steps"); do
    xdotool mousemove --window "$window" $((x1 + (x2 - x1) * i / steps)) $((y1 + (y2 - y1) * i / steps))
    sleep 0.02
  done
  sleep 0.1
  xdotool mouseup 1
}
drag_cat() { drag_cells "$1" 5 5 7 5; }
