#!/usr/bin/env bash
# Started where there is no usable display (none named, or one whose server is gone), the
# program says so in one line and ends with status 1. Any other failure to start (here a
# platform plugin that does not exist, on a display that works) is told in Qt's own words,
# the warnings Qt gave before it too, and ends with status 1 as well: no abort, no core.
set -euo pipefail
source "$(dirname "$0")/e2e-common.sh"
program=${1:?usage: e2e_nodisplay.sh /path/to/marvolin}
e2e_display
e2e_temp_dir work
failures=0
no_display_line="marvolin: aucun affichage graphique n'est disponible (DISPLAY ou WAYLAND_DISPLAY absent ou injoignable)."

# Runs the program with its environment changed by env's arguments; sets status and err.
run() {
  status=0
  env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$@" "$program" >/dev/null 2>"$work/err" || status=$?
  err=$(cat "$work/err")
}
# $1: what the row is; the rest: a command that succeeds when the row holds.
check() {
  local what=$1; shift
  if "$@"; then
    echo "$what: status $status, $(head -n 1 <<<"$err")"
  else
    echo "FAIL: $what: status $status, stderr: $err" >&2
    failures=$((failures + 1))
  fi
}
no_display_told() { [[ $status -eq 1 && "$err" == "$no_display_line" ]]; }
# The warning Qt gave while it looked for the plugin, then its fatal message, and nothing
# about a display.
missing_plugin_told() {
  [[ $status -eq 1 && "$err" == *'Could not find the Qt platform plugin "nosuchplugin"'*
     && "$err" == *'no Qt platform plugin could be initialized'* && "$err" != *"aucun affichage"* ]]
}

# No display to reach: the one line alone.
gone=$((900 + RANDOM % 90)) # a display number no server answers on
while [[ -e /tmp/.X11-unix/X$gone ]]; do gone=$((gone + 1)); done
run -u DISPLAY
check "no display named" no_display_told
run DISPLAY=:$gone
check "a display whose server is gone" no_display_told

# A working display, a platform plugin that does not exist.
run QT_QPA_PLATFORM=nosuchplugin
check "no such platform plugin on $DISPLAY" missing_plugin_told

[[ $failures -eq 0 ]] && echo "PASS"
exit $((failures > 0))
