#!/usr/bin/env bash
# The real program on a real X server with a window manager: it opens on the start-up page
# alone, centred on the screen frame and all, "Suite >>>" (Tab, then Enter) brings the main
# menu in its place, centred too, and "&Quitter" ends it.
set -euo pipefail
source "$(dirname "$0")/e2e-common.sh"
e2e_need_display "$@"
e2e_window_manager
program=$1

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
trap 'kill $pid 2>/dev/null || true' EXIT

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
for i in $(seq 100); do
  menu=$(e2e_windows "$pid" "$caption")
  [[ -n "$menu" && "$menu" != "$start" ]] && break
  sleep 0.1
done
e2e_wait_windows "$pid" "$caption" 1
[[ "$menu" != "$start" ]] || { echo "FAIL: the start-up page is still there"; exit 1; }
echo "main menu: $(xdotool getwindowgeometry "$menu" | tr '\n' ' ')"
centred "$menu" "main menu"

e2e_keys "$menu" alt+f q
e2e_wait_exit "$pid"
echo "PASS"
