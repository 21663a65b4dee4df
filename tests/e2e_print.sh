#!/usr/bin/env bash
# End to end through the real print path: a CUPS queue writing PDF files (cups-pdf) is
# the default printer; the program is started from a folder it cannot write to (/sys), on
# a private X server, and driven from outside with the keyboard and the mouse to a monster
# sheet, where "Imprimer" is pressed. One new PDF file of one page, bearing the sheet's
# title and its ink, must come out while the program runs on with no warning; then the
# program is quit from the list page and must end cleanly.
#
# Usage: e2e_print.sh /path/to/marvolin
# As root, the CUPS scheduler and the queue are set up when missing (both steps do nothing
# when already done); as another user they must be there.
set -euo pipefail
source "$(dirname "$0")/e2e-common.sh"
program=${1:?usage: e2e_print.sh /path/to/marvolin}
[[ -x "$program" ]] || { echo "FAIL: no program at $program"; exit 1; }
program=$(realpath "$program") # it is started from another folder
sheet_title="#01 Bulbizarre"

for tool in cupsd lpadmin lpstat Xvfb openbox xdotool pdfinfo pdftoppm python3; do
  command -v "$tool" >/dev/null || [[ -x /usr/sbin/$tool ]] \
    || { echo "FAIL: $tool is not installed (packages: cups printer-driver-cups-pdf xvfb openbox xdotool poppler-utils python3)"; exit 1; }
done
# A failed set-up stops the script here with its message.
pdf_folders=$(e2e_pdf_printer)
read -r -a folders <<< "$pdf_folders"
# The program asks CUPS for the system's default printer, not a personal one.
unset PRINTER LPDEST CUPS_SERVER
e2e_display

e2e_temp_dir work
pid=
e2e_at_exit '[[ -n $pid ]] && kill $pid 2>/dev/null'
touch "$work/marker"
sleep 1 # files written from now on are newer than the marker

(cd /sys && exec "$program") &
pid=$!

# Start-up page → the version chooser through the menu bar, Enter on its focused
# "Pokemon &Bleu/Rouge" → the first list page, Enter on its focused "#01 Bulbizarre".
e2e_wait_windows "$pid" "Le Marvolin Off Line !" 1
e2e_keys "$(e2e_windows "$pid" "Le Marvolin Off Line !")" alt+m p
e2e_wait_windows "$pid" "Le Marvolin Off line !" 1
e2e_keys "$(e2e_windows "$pid" "Le Marvolin Off line !")" Return
e2e_wait_windows "$pid" " Le Marvolin Off Line !" 1
list=$(e2e_windows "$pid" " Le Marvolin Off Line !")
e2e_keys "$list" Return
e2e_wait_windows "$pid" "$sheet_title" 1
sheet=$(e2e_windows "$pid" "$sheet_title")

# "Imprimer" stands at 240, 264 in the sheet's client area, 81 x 25 pixels.
e2e_click "$sheet" 280 276

e2e_wait_for 30 "a new PDF in ${folders[*]}" e2e_pdfs_appeared "$work/marker" "${folders[@]}" \
  || { echo "FAIL: lpstat -W completed: $(lpstat -W completed 2>&1 | tail -n 2)"; exit 1; }
sleep 1 # let a second document, if any, show up too
mapfile -t new < <(e2e_new_pdfs "$work/marker" "${folders[@]}")
for pdf in "${new[@]}"; do e2e_at_exit "rm -f '$pdf'"; done
[[ ${#new[@]} -eq 1 ]] || { echo "FAIL: expected one new PDF in ${folders[*]}, found ${#new[@]}"; exit 1; }
pdf=${new[0]}

# The program runs on; a warning ("... n'a pas été imprimée.") would be a second window
# captioned as the sheet.
kill -0 "$pid" 2>/dev/null || { echo "FAIL: the program ended while printing"; exit 1; }
windows=$(e2e_windows "$pid" "$sheet_title" | wc -l)
[[ $windows -eq 1 ]] || { echo "FAIL: $windows windows captioned \"$sheet_title\" (a warning?)"; exit 1; }

pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
[[ "$pages" == 1 ]] || { echo "FAIL: $pdf has $pages pages"; exit 1; }
# The job bears the sheet's caption as its title; the converter on the way turns text
# into outlines, so the page is checked for ink rather than for words.
title=$(pdfinfo "$pdf" | sed -n 's/^Title: *//p')
[[ "$title" == "$sheet_title" || "$title" == "($sheet_title)" ]] \
  || { echo "FAIL: $pdf is titled \"$title\", not the sheet's \"$sheet_title\""; exit 1; }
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
(( inked > 1000 )) || { echo "FAIL: $pdf looks blank ($inked dark dots)"; exit 1; }

# Quit from the list page: the program ends cleanly (a sanitizer finding would not).
e2e_keys "$list" alt+f q
e2e_wait_exit "$pid"
pid=
echo "PASS: printed $pdf from /sys: one page, \"$sheet_title\", $inked dark dots at 48 dpi"
