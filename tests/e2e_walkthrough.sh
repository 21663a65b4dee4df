#!/usr/bin/env bash
# A new user's road through the real program, from outside: start-up page, "Suite >>>",
# the Pokedex picture button, "Pokemon &Bleu/Rouge", "#25 Pikachu", "&Imprimer" (to a PDF
# printer of the tests' own print scheduler), "&Fermer", "&Quitter". After each step, the
# program's windows are checked.
set -euo pipefail
source "$(dirname "$0")/e2e-common.sh"
program=$1
e2e_print_scheduler
e2e_print_queue pdf A4
e2e_default_queue pdf
printed=$e2e_print_dir/out/pdf.pdf
e2e_display

"$program" &
pid=$!
e2e_at_exit "kill $pid 2>/dev/null"

windows_are() { [[ "$(e2e_captions "$pid")" == "$1" ]]; }
expect() {
  local want
  want=$(printf '%s\n' "$@" | sort)
  e2e_wait_for 20 "the windows [$(tr '\n' '|' <<<"$want")]" windows_are "$want" \
    || { echo "FAIL: windows are [$(e2e_captions "$pid" | tr '\n' '|')]" >&2; exit 1; }
  echo "ok: $(tr '\n' '|' <<<"$want")"
}
menu_bar_height() { echo $(( $(xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p') - 325 )); }

caption="Le Marvolin Off Line !"
expect "$caption"
start=$(e2e_windows "$pid" "$caption")

# "Suite >>>": 528, 232 in the client area, 113 x 25.
mb=$(menu_bar_height "$start")
e2e_click "$start" 584 $((244 + mb))
expect "$caption"
menu=$(e2e_windows "$pid" "$caption")
[[ "$menu" != "$start" ]] || { echo "FAIL: still on the start-up page" >&2; exit 1; }

# The Pokedex picture button: 64, 80, 130 x 35.
e2e_click "$menu" 129 $((97 + mb))
expect "Le Marvolin Off line !"
chooser=$(e2e_windows "$pid" "Le Marvolin Off line !")

e2e_keys "$chooser" alt+b
expect " Le Marvolin Off Line !"
list=$(e2e_windows "$pid" " Le Marvolin Off Line !")

# "#25 Pikachu" is button 25: column 2, row 2, at 208, 72, 89 x 25.
e2e_click "$list" 252 $((84 + mb))
expect " Le Marvolin Off Line !" "#25 Pikachu"
sheet=$(e2e_windows "$pid" "#25 Pikachu")

e2e_keys "$sheet" alt+i
job_ended() { [[ $(e2e_ended_jobs) -ge 1 && -z $(e2e_queued_jobs) ]]; }
e2e_wait_for 30 "the print to come out" job_ended
[[ $(e2e_ended_jobs) -eq 1 ]] || { echo "FAIL: $(e2e_ended_jobs) jobs for one print" >&2; exit 1; }
[[ "$(pdfinfo "$printed" | sed -n 's/^Title: *//p')" == "#25 Pikachu" ]] \
  || { echo "FAIL: what came out is not the sheet's: $(pdfinfo "$printed" 2>&1)" >&2; exit 1; }
[[ "$(pdfinfo "$printed" | awk '/^Pages:/ {print $2}')" == 1 ]] || { echo "FAIL: not one page" >&2; exit 1; }
echo "ok: printed the sheet, one page"
expect " Le Marvolin Off Line !" "#25 Pikachu"

e2e_keys "$sheet" alt+f
expect " Le Marvolin Off Line !"

e2e_keys "$list" alt+f q
e2e_wait_exit "$pid"
echo "PASS"
