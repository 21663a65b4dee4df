#!/usr/bin/env bash
# A new user's road through the real program, from outside: start-up page, "Suite >>>",
# the Pokedex picture button, "Pokemon &Bleu/Rouge", "#25 Pikachu", "&Imprimer" (to a PDF
# printer), "&Fermer", "&Quitter". After each step, the program's windows are checked.
set -euo pipefail
source "$(dirname "$0")/e2e-common.sh"
if [[ -z "${E2E_INSIDE_XVFB:-}" ]]; then
  # The print queue is set up before the X server starts.
  read -r -a pdf_dirs <<<"$(e2e_pdf_printer)"
  export E2E_PDF_DIRS="${pdf_dirs[*]}"
fi
e2e_need_display "$@"
program=$1
read -r -a pdf_dirs <<<"$E2E_PDF_DIRS"
marker=$(mktemp)
sleep 1

"$program" &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -f "$marker"' EXIT

# The captions of the program's visible windows, sorted (Qt's own caption-less helper
# windows left out).
windows() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$pid" --name "" 2>/dev/null); do
    xdotool getwindowname "$id"
  done | grep -v '^$' | sort
  return 0
}
expect() {
  local want i got
  want=$(printf '%s\n' "$@" | sort)
  for i in $(seq 100); do
    got=$(windows)
    [[ "$got" == "$want" ]] && { echo "ok: $(tr '\n' '|' <<<"$got")"; return 0; }
    sleep 0.1
  done
  echo "FAIL: windows are [$(tr '\n' '|' <<<"$got")], expected [$(tr '\n' '|' <<<"$want")]" >&2
  exit 1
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
pdfs=""
for i in $(seq 60); do
  pdfs=$(e2e_new_pdfs "$marker" "${pdf_dirs[@]}")
  [[ -n "$pdfs" ]] && break
  sleep 0.5
done
[[ $(grep -c . <<<"$pdfs") -eq 1 ]] || { echo "FAIL: expected one printed PDF, got [$pdfs]" >&2; exit 1; }
# cups-pdf may still be writing it.
for i in $(seq 40); do pdfinfo "$pdfs" >/dev/null 2>&1 && break; sleep 0.25; done
[[ "$(pdfinfo "$pdfs" | awk '/^Pages:/ {print $2}')" == 1 ]] || { echo "FAIL: not one page" >&2; exit 1; }
echo "ok: printed $pdfs"
rm -f "$pdfs"
expect " Le Marvolin Off Line !" "#25 Pikachu"

e2e_keys "$sheet" alt+f
expect " Le Marvolin Off Line !"

e2e_keys "$list" alt+f q
e2e_wait_exit "$pid"
echo "PASS"
