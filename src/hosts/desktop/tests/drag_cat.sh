# Sourced by the end-to-end tests: drag_cat WINDOW drags the mouse across CAT in level 1 (row 5,
# columns 5-7) of a 720 x 1280 window, where window points are canvas pixels.
drag_cat() {
  local window=$1
  # Cell centres: x = 20 + (column - 1) * 76 + 36, y = 110 + (row - 1) * 76 + 36.
  local y=$((110 + 4 * 76 + 36)) x
  xdotool mousemove --window "$window" $((20 + 4 * 76 + 36)) "$y"
  xdotool mousedown 1
  for x in $(seq $((20 + 4 * 76 + 36)) 8 $((20 + 6 * 76 + 36))); do
    xdotool mousemove --window "$window" "$x" "$y"
    sleep 0.02
  done
  sleep 0.1
  xdotool mouseup 1
}
