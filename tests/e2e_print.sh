#!/usr/bin/env bash
# End to end through the real print path: a CUPS queue writing PDF files (cups-pdf) is
# the default printer; the program runs on a private X server and is driven from outside
# with the keyboard and the mouse to a monster sheet, where "Imprimer" is pressed. One new
# PDF file of one page, holding the sheet's title, must come out.
#
# Usage: e2e_print.sh /path/to/marvolin
# As root, the script starts the CUPS scheduler and adds the queue itself if they are
# missing (both steps do nothing when already done). As another user they must be there.
set -euo pipefail

QUEUE=marvolin-pdf
PPD=lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
SHEET_TITLE="#01 Bulbizarre"

fail() { echo "e2e_print: FAIL: $*" >&2; exit 1; }
note() { echo "e2e_print: $*"; }

# ---- Inside the X server: drive the program. ----------------------------------------
if [[ "${1:-}" == --inside ]]; then
    bin=$2
    shots=$3
    "$bin" >"$shots/program.log" 2>&1 &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT

    # Waits for the window whose caption is exactly $1 and gives it the keyboard focus.
    focus_window() {
        local id
        for _ in $(seq 1 100); do
            id=$(xdotool search --onlyvisible --name "^$(printf '%s' "$1" | sed 's/[][\.*^$()+?{}|]/\\&/g')\$" 2>/dev/null | head -n1 || true)
            if [[ -n "$id" ]]; then
                xdotool windowfocus --sync "$id"
                sleep 0.3
                echo "$id"
                return 0
            fi
            kill -0 "$pid" 2>/dev/null || { echo "program ended" >&2; return 1; }
            sleep 0.1
        done
        echo "no window \"$1\"" >&2
        return 1
    }
    shot() { import -window root "$shots/$1.png" 2>/dev/null || true; }

    # Start-up page → the version chooser through the menu bar: Alt+M, then P.
    focus_window "Le Marvolin Off Line !" >/dev/null || { shot stuck-start; exit 1; }
    xdotool key alt+m
    sleep 0.5
    xdotool key p
    # The chooser's focus is on "Pokemon &Bleu/Rouge": Enter goes to the first list page.
    focus_window "Le Marvolin Off line !" >/dev/null || { shot stuck-chooser; exit 1; }
    xdotool key Return
    # The list page's focus is on its first button, "#01 Bulbizarre": Enter shows the sheet.
    focus_window " Le Marvolin Off Line !" >/dev/null || { shot stuck-list; exit 1; }
    xdotool key Return
    sheet=$(focus_window "$SHEET_TITLE") || { shot stuck-sheet; exit 1; }
    # "Imprimer" stands at 240, 264 in the sheet's client area, 81 x 25 pixels.
    xdotool mousemove --window "$sheet" 280 276 click 1
    sleep 1
    shot after-print
    kill -0 "$pid" 2>/dev/null || { echo "the program ended while printing" >&2; exit 1; }
    # The sheet is still there, and no message box ("... n'a pas été imprimée") came up.
    xdotool search --onlyvisible --name "^$SHEET_TITLE\$" >/dev/null || { echo "the sheet went away" >&2; exit 1; }
    exit 0
fi

# ---- Outside: the print queue, the X server, the result. ------------------------------
bin=${1:?usage: e2e_print.sh /path/to/marvolin}
[[ -x "$bin" ]] || fail "no program at $bin"
for tool in cupsd lpadmin lpstat xvfb-run xdotool pdfinfo pdftoppm python3; do
    command -v "$tool" >/dev/null || [[ -x /usr/sbin/$tool ]] || fail "$tool is not installed (packages: cups printer-driver-cups-pdf xvfb xdotool poppler-utils python3)"
done
export PATH=$PATH:/usr/sbin

if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    [[ $(id -u) -eq 0 ]] || fail "the CUPS scheduler is not running (as root: cupsd)"
    note "starting the CUPS scheduler"
    cupsd
    for _ in $(seq 1 50); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.2; done
    lpstat -r | grep -q "is running" || fail "cupsd did not start"
fi
if ! lpstat -p "$QUEUE" >/dev/null 2>&1; then
    [[ $(id -u) -eq 0 ]] || fail "no queue $QUEUE (as root: lpadmin -p $QUEUE -E -v cups-pdf:/ -m $PPD)"
    note "adding the queue $QUEUE"
    lpadmin -p "$QUEUE" -E -v cups-pdf:/ -m "$PPD"
fi
if [[ "$(lpstat -d 2>/dev/null)" != *": $QUEUE" ]]; then
    [[ $(id -u) -eq 0 ]] || fail "$QUEUE is not the default printer (as root: lpadmin -d $QUEUE)"
    lpadmin -d "$QUEUE"
fi
# The program asks CUPS for the system's default, not a personal one.
unset PRINTER LPDEST CUPS_SERVER

# cups-pdf writes into the job owner's ~/PDF, or a spool folder for that user.
user=$(id -un)
home=$(getent passwd "$user" | cut -d: -f6)
outdirs=("$home/PDF" "/var/spool/cups-pdf/$user" "/var/spool/cups-pdf/ANONYMOUS")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/marker"
sleep 1

if ! xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" bash "$0" --inside "$bin" "$work"; then
    cp "$work"/*.png /tmp/ 2>/dev/null || true
    cat "$work/program.log" >&2 || true
    fail "could not press \"Imprimer\" on the sheet (screenshots, if any, in /tmp)"
fi

new=()
for _ in $(seq 1 60); do
    mapfile -t new < <(find "${outdirs[@]}" -maxdepth 1 -name '*.pdf' -newer "$work/marker" 2>/dev/null)
    if [[ ${#new[@]} -gt 0 ]]; then
        sleep 1 # let a second document, if any, show up too
        mapfile -t new < <(find "${outdirs[@]}" -maxdepth 1 -name '*.pdf' -newer "$work/marker" 2>/dev/null)
        break
    fi
    sleep 0.5
done
[[ ${#new[@]} -eq 1 ]] || fail "expected one new PDF in ${outdirs[*]}, found ${#new[@]} (lpstat -W completed: $(lpstat -W completed -o "$QUEUE" 2>&1 | tail -n 2))"
pdf=${new[0]}
pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
[[ "$pages" == 1 ]] || fail "$pdf has $pages pages"
# The job bears the sheet's caption as its title; the converter on the way turns text
# into outlines, so the page is checked for ink rather than for words.
title=$(pdfinfo "$pdf" | sed -n 's/^Title: *//p')
[[ "$title" == "$SHEET_TITLE" || "$title" == "($SHEET_TITLE)" ]] || fail "$pdf is titled \"$title\", not the sheet's \"$SHEET_TITLE\""
pdftoppm -r 48 -gray -singlefile "$pdf" "$work/page"
inked=$(python3 - "$work/page.pgm" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
# Binary PGM: magic, width, height, maximum, then one byte a pixel.
fields, pos = [], 0
while len(fields) < 4:
    while data[pos:pos + 1].isspace():
        pos += 1
    start = pos
    while not data[pos:pos + 1].isspace():
        pos += 1
    fields.append(data[start:pos])
pixels = data[pos + 1:]
print(sum(1 for b in pixels if b < 200))
PY
)
# The sheet is 4.5 x 3.2 inches: at 48 dots an inch its texts, frames and picture give
# thousands of dark dots; a blank page gives none.
(( inked > 1000 )) || fail "$pdf looks blank ($inked dark dots)"
note "printed $pdf: one page, \"$SHEET_TITLE\", $inked dark dots at 48 dpi"
rm -f "$pdf"
