#!/usr/bin/env bash
# Started where there is no usable display (none named, or one whose server is gone), the
# program says so in one line and ends with a failure status, without Qt's abort and core.
set -euo pipefail
program=${1:?usage: e2e_nodisplay.sh /path/to/marvolin}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work
failures=0

# display: what DISPLAY holds ("" for none).
try() {
  local display=$1 status=0 lines
  if [[ -n $display ]]; then
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$program" >"$work/out" 2>"$work/err" || status=$?
  else
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u DISPLAY "$program" >"$work/out" 2>"$work/err" || status=$?
  fi
  lines=$(wc -l <"$work/err")
  if [[ $status -ne 1 || $lines -ne 1 ]] || ! grep -q "aucun affichage graphique" "$work/err"; then
    echo "FAIL: DISPLAY='$display': status $status, $lines line(s): $(cat "$work/err")" >&2
    failures=$((failures + 1))
  else
    echo "DISPLAY='$display': $(cat "$work/err")"
  fi
}
try ""
# A display number no server answers on.
number=$((900 + RANDOM % 90))
while [[ -e /tmp/.X11-unix/X$number ]]; do number=$((number + 1)); done
try ":$number"
[[ $failures -eq 0 ]] && echo "PASS"
exit $((failures > 0))
