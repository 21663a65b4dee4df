#!/usr/bin/env bash
# The real program on a real X server with a window manager: it opens on the start-up page
# alone, centred on the screen frame and all, "Suite >>>" (Tab, then Enter) brings the main
# menu in its place, centred too, and "&Quitter" ends it.
set -euo pipefail
source "$(dirname "$0")/e2e-common.sh"
program=$1
e2e_display

# The window, as the window manager frames it, has its centre at the screen's (1280 x 1024),
# give or take the odd pixel of halving.
centred() {
  local left top width height
  read -r left top width height < <(e2e_framed_geometry "$1")
  echo "$2 framed at $left,$top ${width}x$height"
  (( ${left} * 2 + width - 1280 <= 1 && ${left} * 2 + width - 1280 >= -1 )) || { echo "FAIL: $2 not centred across"; exit 1; }
  (( ${top} * 2 + height - 1024 <= 1 && ${top} * 2 + height - 1024 >= -1 )) || { echo "FAIL: $2 not centred down"; exit 1; }
}
caption="Le Marvolin Off Line !"

"$program" &
pid=$!
e2e_at_exit "kill $pid 2>/dev/null"

e2e_wait_windows "$pid" "$caption" 1
start=$(e2e_windows "$pid" "$caption")
geometry=$(xdotool getwindowgeometry "$start")
echo "start-up page: $geometry"
grep -q "Geometry: 684x3" <<<"$geometry" || { echo "FAIL: unexpected size"; exit 1; }
centred "$start" "start-up page"

# The picture box has the focus: Enter alone changes nothing.
e2e_keys "$start" Return
sleep 0.5
[[ "$(e2e_windows "$pid" "$caption")" == "$start" ]] || { echo "FAIL: Enter acted"; exit 1; }

e2e_keys "$start" Tab Return
menu=$(e2e_wait_replaced "$pid" "$caption" "$start")
echo "main menu: $(xdotool getwindowgeometry "$menu" | tr '\n' ' ')"
centred "$menu" "main menu"

e2e_keys "$menu" alt+f q
e2e_wait_exit "$pid"
echo "PASS"
