#!/usr/bin/env bash
# End to end through the real print path: a CUPS queue writing PDF files (cups-pdf) is
# the default printer; the program is started from a folder it cannot write to (/sys), on
# a private X server, and driven from outside with the keyboard and the mouse to a monster
# sheet, where "Imprimer" is pressed. One new PDF file of one page, bearing the sheet's
# title and its ink, must come out while the program runs on with no warning; then the
# program is quit from the list page and must end cleanly. All this is done twice, with the
# queue's default paper set to A4, then to Letter: each time the PDF has that paper's size
# and shows the sheet at its size on the screen, from the corner of the printable area the
# queue's driver gives.
#
# Usage: e2e_print.sh /path/to/marvolin
# As root, the CUPS scheduler and the queue are set up when missing (both steps do nothing
# when already done) and the queue's paper is set; as another user this cannot be checked.
set -euo pipefail
source "$(dirname "$0")/e2e-common.sh"
program=${1:?usage: e2e_print.sh /path/to/marvolin}
[[ -x "$program" ]] || { echo "FAIL: no program at $program"; exit 1; }
program=$(realpath "$program") # it is started from another folder
sheet_title="#01 Bulbizarre"

for tool in cupsd lpadmin lpoptions lpstat Xvfb openbox xdotool pdfinfo pdftoppm python3; do
  command -v "$tool" >/dev/null || [[ -x /usr/sbin/$tool ]] \
    || { echo "FAIL: $tool is not installed (packages: cups printer-driver-cups-pdf xvfb openbox xdotool poppler-utils python3)"; exit 1; }
done
# The queue needs no display: it is set up first. A failed set-up stops the script here
# with its message.
pdf_folders=$(e2e_pdf_printer)
read -r -a folders <<< "$pdf_folders"
# One run for each paper, the queue's default set as its driver names it; then the queue
# gets back the paper it had.
queue=$(lpstat -d | sed 's/.*: //')
if [[ -z "${E2E_PAPER:-}" ]]; then
  had=$(lpoptions -p "$queue" -l | sed -n 's/^PageSize\/[^:]*:.* \*\([^ ]*\).*/\1/p')
  status=0
  for paper in A4 Letter; do E2E_PAPER=$paper bash "$0" "$@" || { status=1; break; }; done
  [[ -z $had ]] || lpadmin -p "$queue" -o PageSize="$had" || status=1
  exit $status
fi
lpadmin -p "$queue" -o PageSize="$E2E_PAPER" \
  || { echo "FAIL: cannot make $E2E_PAPER the paper of $queue (as root: lpadmin -p $queue -o PageSize=$E2E_PAPER)"; exit 1; }
E2E_PPD=/etc/cups/ppd/$queue.ppd
[[ -r $E2E_PPD ]] || { echo "FAIL: cannot read $E2E_PPD, the driver of $queue (as root it can be read)"; exit 1; }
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

e2e_wait_for 30 "a new PDF in ${folders[*]}" e2e_pdfs_appeared "$work/marker" Bulbizarre "${folders[@]}" \
  || { echo "FAIL: lpstat -W completed: $(lpstat -W completed 2>&1 | tail -n 2)"; exit 1; }
sleep 1 # let a second document, if any, show up too
mapfile -t new < <(e2e_new_pdfs "$work/marker" Bulbizarre "${folders[@]}")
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
# The page, at 96 dots an inch: how many dots are dark, and where the ink is.
pdftoppm -r 96 -gray -singlefile "$pdf" "$work/page"
read -r inked left top width height < <(python3 - "$work/page.pgm" <<'PY'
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
columns = int(fields[1])
pixels = data[pos + 1:]
ink = [i for i, b in enumerate(pixels) if b < 250]
xs = [i % columns for i in ink] or [0]
ys = [i // columns for i in ink] or [0]
print(sum(1 for b in pixels if b < 200), min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1)
PY
)
# The sheet is 4.5 x 3.2 inches: its texts, frames and picture give thousands of dark dots;
# a blank page gives none.
(( inked > 1000 )) || { echo "FAIL: $pdf looks blank ($inked dark dots)"; exit 1; }

# The page is the queue's default paper, as its driver gives it (in points), and the sheet
# stands on it at its size on the screen, 430 x 309 pixels at 96 to the inch, not scaled to
# fit, from the corner of the driver's printable area (in points from the paper's
# lower-left corner): inside the margins.
read -r paper_width paper_height < <(sed -n "s|^\*PaperDimension $E2E_PAPER/[^:]*: *\"\(.*\)\"|\1|p" "$E2E_PPD")
read -r printable_left printable_bottom printable_right printable_top \
  < <(sed -n "s|^\*ImageableArea $E2E_PAPER/[^:]*: *\"\(.*\)\"|\1|p" "$E2E_PPD")
page_size=$(pdfinfo "$pdf" | sed -n 's/^Page size: *\([0-9.]* x [0-9.]*\) pts.*/\1/p')
[[ "$page_size" == "$paper_width x $paper_height" ]] \
  || { echo "FAIL: $pdf is $page_size pts, not $E2E_PAPER, the queue's paper ($paper_width x $paper_height)"; exit 1; }
awk -v l="$left" -v t="$top" -v w="$width" -v h="$height" -v pl="$printable_left" -v pb="$printable_bottom" \
    -v pr="$printable_right" -v pt="$printable_top" -v ph="$paper_height" 'BEGIN {
  dots = 96 / 72; near = 1.5
  corner = (l - pl * dots) ^ 2 <= near ^ 2 && (t - (ph - pt) * dots) ^ 2 <= near ^ 2
  size = (w - 430) ^ 2 <= near ^ 2 && (h - 309) ^ 2 <= near ^ 2
  inside = l + w <= pr * dots + near && t + h <= (ph - pb) * dots + near
  exit !(corner && size && inside) }' \
  || { echo "FAIL: the sheet is printed $width x $height dots from $left,$top at 96 dpi, not 430 x 309 from the corner of the printable area ($printable_left $printable_bottom $printable_right $printable_top pt on $paper_width x $paper_height)"; exit 1; }

# Quit from the list page: the program ends cleanly (a sanitizer finding would not).
e2e_keys "$list" alt+f q
e2e_wait_exit "$pid"
pid=
echo "PASS: printed $pdf from /sys on $E2E_PAPER: one page, \"$sheet_title\", $width x $height dots from $left,$top at 96 dpi"
