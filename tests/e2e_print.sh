#!/usr/bin/env bash
# End to end through the real print path, against the tests' own print scheduler (the
# machine's is never touched). The program is started from a folder it cannot write to
# (/sys), on a private X server, and driven from outside with the keyboard and the mouse
# to a monster sheet, where "Imprimer" is pressed once for each paper: the default printer
# is in turn a queue whose paper is A4, Letter, Legal, A5, JIS B5, and a printer that names
# no paper. Each time one job of one page bearing the sheet's title and its ink must come
# out while the program runs on with no warning, on the queue's paper (A4 for the printer
# that names none), with the sheet at its size on the screen, 430 x 309 pixels at 96 dpi,
# from the corner of the printable area the queue's driver gives.
#
# Usage: e2e_print.sh /path/to/marvolin
set -euo pipefail
source "$(dirname "$0")/e2e-common.sh"
program=${1:?usage: e2e_print.sh /path/to/marvolin}
[[ -x "$program" ]] || { echo "FAIL: no program at $program"; exit 1; }
program=$(realpath "$program") # it is started from another folder

for tool in cupsd lpadmin lpstat cupsenable Xvfb openbox xdotool pdfinfo pdftoppm python3; do
  command -v "$tool" >/dev/null || [[ -x /usr/sbin/$tool ]] \
    || { echo "FAIL: $tool is not installed (packages: cups-daemon cups-client xvfb openbox xdotool poppler-utils python3)"; exit 1; }
done
e2e_print_scheduler
queues=()
for paper in "${e2e_papers[@]}"; do
  read -r name _ <<<"$paper"
  e2e_print_queue "$name" "$name"
  queues+=("$name")
done
# The class names no paper; what it prints comes out of its member's file.
e2e_print_queue member Letter
e2e_print_class nopaper member
queues+=(nopaper)
e2e_display
e2e_temp_dir work
pid=
e2e_at_exit '[[ -n $pid ]] && kill $pid 2>/dev/null'
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# A warning ("... n'a pas été imprimée.") is a second window captioned as the sheet.
warning_shown() { [[ $(e2e_windows "$pid" "$e2e_sheet_title" | wc -l) -gt 1 ]]; }
# Tells a warning over the sheet, if one shows, and closes it, so that the next row starts
# with the sheet alone. Succeeds when there was none.
no_warning() {
  local id
  warning_shown || return 0
  fail "$1: a warning over the sheet"
  for id in $(e2e_windows "$pid" "$e2e_sheet_title"); do
    [[ $id == "$e2e_sheet" ]] || e2e_keys "$id" Return
  done
  return 1
}

# The paper (in points) and its printable area (in points from its lower-left corner) of
# queue $1, as its driver gives them; A4 without margins for the printer that names none.
paper_of() {
  if [[ $1 == nopaper ]]; then
    echo "595.276 841.89 0 0 595.276 841.89"
    return
  fi
  local ppd=$e2e_print_dir/conf/ppd/$1.ppd
  echo "$(sed -n "s|^\*PaperDimension $1/[^:]*: *\"\(.*\)\"|\1|p" "$ppd")" \
       "$(sed -n "s|^\*ImageableArea $1/[^:]*: *\"\(.*\)\"|\1|p" "$ppd")"
}

# How many dots of the page ($1, a binary PGM at 96 dpi) are dark, and where the ink is:
# "dark left top width height".
ink_of() {
  python3 - "$1" <<'PY'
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
}

printed_once() { [[ -s $1 && $(e2e_ended_jobs) -gt $2 && -z $(e2e_queued_jobs) ]]; }
printed_or_warned() { printed_once "$@" || warning_shown; }

# Prints the sheet with queue $1 as the default printer, and checks what comes out of
# file $2.
print_row() {
  local queue=$1 pdf=$2 failed=$failures ended pages title inked left top width height
  local paper_width paper_height printable_left printable_bottom printable_right printable_top page_width page_height
  e2e_default_queue "$queue" || { fail "$queue: not made the default printer"; return; }
  ended=$(e2e_ended_jobs)
  e2e_press_print
  if ! e2e_wait_for 30 "the print on $queue to come out in $pdf" printed_or_warned "$pdf" "$ended"; then
    fail "$queue: jobs left [$(e2e_queued_jobs)]"
    return
  fi
  sleep 0.5 # a warning, if one came, is given time to show
  no_warning "$queue" || return 0
  [[ $(e2e_ended_jobs) -eq $((ended + 1)) ]] || fail "$queue: $(( $(e2e_ended_jobs) - ended )) jobs for one print"
  kill -0 "$pid" 2>/dev/null || { fail "$queue: the program ended while printing"; return; }

  pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
  [[ "$pages" == 1 ]] || fail "$queue: $pdf has $pages pages"
  title=$(pdfinfo "$pdf" | sed -n 's/^Title: *//p')
  [[ "$title" == "$e2e_sheet_title" ]] || fail "$queue: the document is titled \"$title\", not the sheet's"
  pdftoppm -r 96 -gray -singlefile "$pdf" "$work/page"
  read -r inked left top width height < <(ink_of "$work/page.pgm")
  # The sheet's texts, frames and picture give thousands of dark dots; a blank page none.
  (( inked > 1000 )) || fail "$queue: the page looks blank ($inked dark dots)"

  # The page is the queue's paper, and the sheet stands on it at its size on the screen,
  # not scaled to fit, from the corner of the printable area: inside the margins.
  read -r paper_width paper_height printable_left printable_bottom printable_right printable_top < <(paper_of "$queue")
  read -r page_width page_height < <(pdfinfo "$pdf" | sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1 \2/p')
  awk -v w="$page_width" -v h="$page_height" -v pw="$paper_width" -v ph="$paper_height" \
      'BEGIN { exit !((w - pw) ^ 2 <= 1 && (h - ph) ^ 2 <= 1) }' \
    || fail "$queue: the page is $page_width x $page_height pt, not the queue's paper ($paper_width x $paper_height)"
  awk -v l="$left" -v t="$top" -v w="$width" -v h="$height" -v pl="$printable_left" -v pb="$printable_bottom" \
      -v pr="$printable_right" -v pt="$printable_top" -v ph="$paper_height" 'BEGIN {
    dots = 96 / 72; near = 1.5
    corner = (l - pl * dots) ^ 2 <= near ^ 2 && (t - (ph - pt) * dots) ^ 2 <= near ^ 2
    size = (w - 430) ^ 2 <= near ^ 2 && (h - 309) ^ 2 <= near ^ 2
    inside = l + w <= pr * dots + near && t + h <= (ph - pb) * dots + near
    exit !(corner && size && inside) }' \
    || { fail "$queue: the sheet is printed $width x $height dots from $left,$top at 96 dpi, not 430 x 309 from the corner of the printable area ($printable_left $printable_bottom $printable_right $printable_top pt on $paper_width x $paper_height)"; return; }
  if (( failures == failed )); then echo "$queue: one page, \"$title\", $page_width x $page_height pt, the sheet $width x $height dots from $left,$top at 96 dpi"; fi
}

(cd /sys && exec "$program") &
pid=$!
e2e_open_sheet "$pid"
for queue in "${queues[@]}"; do
  out=$queue
  [[ $queue == nopaper ]] && out=member
  print_row "$queue" "$e2e_print_dir/out/$out.pdf"
done
# Quit from the list page: the program ends cleanly (a sanitizer finding would not).
e2e_keys "$e2e_list" alt+f q
e2e_wait_exit "$pid" || failures=$((failures + 1))
pid=

[[ $failures -eq 0 ]] && echo "PASS"
exit $((failures > 0))
