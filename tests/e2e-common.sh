# Shared helpers for the end-to-end scripts: they start the real program on a private X
# server with a window manager and drive it from outside with xdotool, as a user would.

# What to undo when the script ends, however it ends: the last thing set up goes first.
e2e_cleanups=()
e2e_at_exit() { e2e_cleanups+=("$1"); }
e2e_clean_up() {
  local i
  for ((i = ${#e2e_cleanups[@]} - 1; i >= 0; i--)); do eval "${e2e_cleanups[i]}" || true; done
}
trap e2e_clean_up EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Makes a temporary folder, removed when the script ends, and stores its path in the
# variable named $1.
e2e_temp_dir() {
  local e2e_made
  e2e_made=$(mktemp -d)
  e2e_at_exit "rm -rf '$e2e_made'"
  printf -v "$1" '%s' "$e2e_made"
}

# Runs the command that follows every tenth of a second until it succeeds, for at most
# $1 seconds; past that deadline, says what was awaited ($2) and fails.
e2e_wait_for() {
  local seconds=$1 what=$2 deadline
  shift 2
  deadline=$(( ${EPOCHREALTIME/./} + seconds * 1000000 ))
  until "$@"; do
    if (( ${EPOCHREALTIME/./} >= deadline )); then
      echo "FAIL: waited ${seconds} s for $what" >&2
      return 1
    fi
    sleep 0.1
  done
}

# Starts a private X server and a window manager (openbox) on it, as a desktop has, and
# points the program there whatever platform the caller's environment names. The server
# picks a free display number itself and says which (-displayfd), so that servers started
# at the same time never race for one; -noreset keeps it from resetting, and dropping the
# connections it is setting up, whenever its last client leaves. Both go when the script
# ends; e2e_display_pid is the X server's process, for a script that takes the display
# away itself.
e2e_display_pid=
e2e_display() {
  local dir number wm
  e2e_temp_dir dir
  [[ -n "${XDG_RUNTIME_DIR:-}" ]] || export XDG_RUNTIME_DIR=$dir
  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY

  mkfifo "$dir/displayfd"
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$dir/displayfd" >"$dir/xvfb.log" 2>&1 &
  e2e_display_pid=$!
  e2e_at_exit "kill $! 2>/dev/null; wait $! 2>/dev/null"
  # It writes the number once it accepts connections; it closes the pipe if it fails.
  if ! read -r -t 20 number <"$dir/displayfd" || [[ ! $number =~ ^[0-9]+$ ]]; then
    echo "FAIL: Xvfb did not say within 20 s which display it serves: $(cat "$dir/xvfb.log")" >&2
    return 1
  fi
  export DISPLAY=:$number

  openbox --sm-disable >"$dir/openbox.log" 2>&1 &
  wm=$!
  e2e_at_exit "kill $wm 2>/dev/null; wait $wm 2>/dev/null"
  e2e_wait_for 20 "openbox to manage the windows of $DISPLAY" e2e_wm_running \
    || { cat "$dir/openbox.log" >&2; return 1; }
}

e2e_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# The window $1 with its window manager's frame, as "left top width height" on the screen.
e2e_framed_geometry() {
  local x y w h l r t b
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                                /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# The program's (process $1's) visible top-level windows with a caption, one a line as
# id, tab, caption (Qt's own caption-less helper windows left out). Only the process is
# searched for: given a name pattern too, xdotool would match windows of any process.
e2e_program_windows() {
  local id caption
  for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    caption=$(xdotool getwindowname "$id" 2>/dev/null) || continue
    [[ -n "$caption" ]] && printf '%s\t%s\n' "$id" "$caption"
  done
  return 0
}

# The captions of the program's visible windows, sorted.
e2e_captions() { e2e_program_windows "$1" | cut -f2- | sort; }

# The ids of the program's visible top-level windows whose caption matches $2 exactly.
e2e_windows() {
  local id caption
  while IFS=$'\t' read -r id caption; do
    [[ "$caption" == "$2" ]] && echo "$id"
  done < <(e2e_program_windows "$1")
  return 0
}

# Whether exactly $3 visible windows of pid $1 have caption $2.
e2e_window_count_is() { [[ $(e2e_windows "$1" "$2" | wc -l) -eq $3 ]]; }

# Waits up to 20 s until exactly $3 visible windows of pid $1 have caption $2.
e2e_wait_windows() {
  e2e_wait_for 20 "$3 window(s) captioned '$2'" e2e_window_count_is "$@" \
    || { echo "FAIL: found $(e2e_windows "$1" "$2" | wc -l)" >&2; return 1; }
}

# Whether the one visible window of pid $1 captioned $2 is another than window $3.
e2e_replaced() {
  local ids
  ids=$(e2e_windows "$1" "$2")
  [[ -n "$ids" && "$ids" != *$'\n'* && "$ids" != "$3" ]]
}

# Waits up to 20 s until a page has taken window $3's place: one visible window of pid $1
# captioned $2, another than $3. Prints its id.
e2e_wait_replaced() {
  e2e_wait_for 20 "one window captioned '$2' in place of window $3" e2e_replaced "$@" && e2e_windows "$1" "$2"
}

e2e_focused() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]; }

# Gives window $1 the keyboard focus and types the xdotool keys that follow. The pause lets
# the program take the focus in before the first key: nothing outside it shows when it has.
e2e_keys() {
  local id=$1; shift
  xdotool windowfocus "$id"
  e2e_wait_for 10 "window $id to have the keyboard focus" e2e_focused "$id"
  sleep 0.2
  xdotool key --delay 150 "$@"
}

# Clicks at x, y (pixels) inside window $1's client area.
e2e_click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

e2e_gone() { ! kill -0 "$1" 2>/dev/null; }

# Waits up to 20 s for the program (process $1, a child of this shell) to end, and checks
# that it ended cleanly (a sanitizer finding at exit would make the status non-zero).
e2e_wait_exit() {
  local status=0
  e2e_wait_for 20 "the program to end" e2e_gone "$1" || return 1
  wait "$1" || status=$?
  [[ $status -eq 0 ]] && return 0
  echo "FAIL: the program ended with status $status" >&2
  return 1
}

# The tests' own print scheduler. The machine's scheduler, its queues, its default printer
# and its papers are never touched: a private cupsd runs as the invoking user (root or
# not) on a free port of 127.0.0.1, with every folder it uses inside a temporary folder,
# and goes when the script ends, however it ends. CUPS_SERVER points every client started
# from the script (the program, lpstat, lpadmin) at it; CUPS_SERVERROOT keeps the
# machine's client settings and lpoptions out.
#
# Its queues write what they print to a file of their own, $e2e_print_dir/out/QUEUE.pdf,
# as it was sent: their driver (e2e_write_ppd) takes PDF and hands it on unchanged, so the
# file is the very document the program sent. The driver's papers, each with margins that
# differ on every side, are those the tests print on.
e2e_print_dir=
e2e_cups_server=

# The papers of the tests' driver: name, size in points, then the margins left, bottom,
# right, top in points. The sizes are those a real driver gives, rounded to whole points,
# so that the scheduler names A5 and JIS B5 by their size ("custom_148.52x209.9mm..."), as
# it does for many drivers' papers.
e2e_papers=(
  "A4 595 842 18 27 12 36"
  "Letter 612 792 18 27 12 36"
  "Legal 612 1008 18 27 12 36"
  "A5 421 595 18 27 12 36"
  "JISB5 518 727 18 27 12 36"
)

# Writes the tests' driver: a PostScript printer description whose papers are e2e_papers,
# A4 by default, and whose one filter passes PDF through unchanged.
e2e_write_ppd() {
  local paper name width height left bottom right top section
  cat <<'PPD'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "E2EPDF.PPD"
*Manufacturer: "Tests"
*Product: "(PDF file)"
*ModelName: "Tests PDF file"
*ShortNickName: "Tests PDF file"
*NickName: "Tests PDF file"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 gziptoany"
PPD
  local sizes='' areas='' dimensions=''
  for paper in "${e2e_papers[@]}"; do
    read -r name width height left bottom right top <<<"$paper"
    sizes+="*SECTION $name/$name: \"<</PageSize[$width $height]/ImagingBBox null>>setpagedevice\""$'\n'
    areas+="*ImageableArea $name/$name: \"$left $bottom $((width - right)) $((height - top))\""$'\n'
    dimensions+="*PaperDimension $name/$name: \"$width $height\""$'\n'
  done
  for section in PageSize PageRegion; do
    printf '*OpenUI *%s: PickOne\n*OrderDependency: 10 AnySetup *%s\n*Default%s: A4\n' "$section" "$section" "$section"
    printf '%s*CloseUI: *%s\n' "${sizes//SECTION/$section}" "$section"
  done
  printf '*DefaultImageableArea: A4\n%s*DefaultPaperDimension: A4\n%s' "$areas" "$dimensions"
}

# Whether scheduler process $1 has settled on port $2: it has ended, or something listens on
# the port (the scheduler, or another program that took the port first: the scheduler does
# not stop when it cannot listen).
e2e_scheduler_settled() { ! kill -0 "$1" 2>/dev/null || [[ -n $(ss -Hltn "sport = :$2" 2>/dev/null) ]]; }
# Whether scheduler process $1 itself listens on port $2; whether it answers there.
e2e_scheduler_listens() { ss -Hltnp "sport = :$2" 2>/dev/null | grep -q "pid=$1,"; }
e2e_scheduler_answers() { lpstat -h "127.0.0.1:$2" -r 2>/dev/null | grep -q "is running"; }

# Starts the tests' print scheduler, with no queue and no default paper of its own.
e2e_print_scheduler() {
  local dir conf port pid attempt group
  export PATH=$PATH:/usr/sbin
  e2e_temp_dir dir
  # As root the scheduler runs filters as the user lp, never as root: they must be able
  # to reach its spool.
  chmod 755 "$dir"
  conf=$dir/conf
  mkdir -p "$conf/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/out"
  group=$(id -gn)
  e2e_write_ppd >"$dir/e2e.ppd"
  cat >"$conf/cups-files.conf" <<CONF
ServerRoot $conf
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
ServerKeychain $conf/ssl
CreateSelfSignedCerts no
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/printcap
FileDevice Yes
SystemGroup $group
CONF
  # Another program may take the port between our look and the scheduler's start: then
  # another port is tried.
  for attempt in 1 2 3 4 5; do
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    cat >"$conf/cupsd.conf" <<CONF
Listen 127.0.0.1:$port
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
DefaultPaperSize None
FatalErrors config
LogLevel warn
MaxLogSize 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
    cupsd -f -c "$conf/cupsd.conf" -s "$conf/cups-files.conf" >>"$dir/log/cupsd.out" 2>&1 &
    pid=$!
    e2e_at_exit "kill $pid 2>/dev/null; wait $pid 2>/dev/null"
    if e2e_wait_for 20 "the tests' print scheduler on port $port" e2e_scheduler_settled "$pid" "$port" \
       && e2e_scheduler_listens "$pid" "$port" \
       && e2e_wait_for 20 "the tests' print scheduler to answer on port $port" e2e_scheduler_answers "$pid" "$port"; then
      e2e_print_dir=$dir
      e2e_cups_server=127.0.0.1:$port
      export CUPS_SERVER=$e2e_cups_server CUPS_SERVERROOT=$conf
      unset PRINTER LPDEST
      return 0
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    echo "(port $port: $(ss -Hltnp "sport = :$port" 2>/dev/null))" >&2
  done
  echo "FAIL: the tests' print scheduler did not start: $(cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null)" >&2
  return 1
}

# Adds queue $1 to the tests' scheduler, with the tests' driver and its paper $2 as the
# queue's default, printing to $e2e_print_dir/out/$1.pdf.
e2e_print_queue() {
  local out
  # lpadmin warns that drivers are deprecated: only a failure is told.
  out=$(lpadmin -h "$e2e_cups_server" -p "$1" -E -v "file:$e2e_print_dir/out/$1.pdf" \
                -P "$e2e_print_dir/e2e.ppd" -o "PageSize=$2" 2>&1) \
    || { echo "FAIL: cannot add queue $1 to the tests' print scheduler: $out" >&2; return 1; }
}

# Adds class $1, made of queue $2, to the tests' scheduler. A class names no paper of its
# own, and this scheduler has no default paper: a printer that names no paper. (A raw
# queue names none either, but a raw job never reaches a file device.)
e2e_print_class() {
  { lpadmin -h "$e2e_cups_server" -p "$2" -c "$1" && cupsenable -h "$e2e_cups_server" "$1" \
      && cupsaccept -h "$e2e_cups_server" "$1"; } \
    || { echo "FAIL: cannot add class $1 to the tests' print scheduler" >&2; return 1; }
}

# Makes queue $1 the default printer of the tests' scheduler.
e2e_default_queue() {
  lpadmin -h "$e2e_cups_server" -d "$1" || { echo "FAIL: cannot make $1 the default printer" >&2; return 1; }
}

# The jobs of the tests' scheduler not yet ended, one a line.
e2e_queued_jobs() { lpstat -h "$e2e_cups_server" -o 2>/dev/null; }
# How many jobs of the tests' scheduler have ended (completed, cancelled or aborted).
e2e_ended_jobs() { lpstat -h "$e2e_cups_server" -W completed -o 2>/dev/null | grep -c . || true; }

# Starts a relay in front of the tests' scheduler that holds back each answer to a
# Create-Job until e2e_release_answer (tests/e2e_ipp_relay.py). The program is pointed at
# it with CUPS_SERVER=$e2e_relay_server; every request it passes on is logged in
# $e2e_relay_log.
e2e_relay_server=
e2e_relay_log=
e2e_relay_release=
e2e_relay() {
  local dir pid
  e2e_temp_dir dir
  e2e_relay_log=$dir/requests.log
  e2e_relay_release=$dir/release
  python3 "$(dirname "${BASH_SOURCE[0]}")/e2e_ipp_relay.py" "${e2e_cups_server##*:}" "$e2e_relay_log" \
    "$e2e_relay_release" >"$dir/port" 2>"$dir/relay.err" &
  pid=$!
  e2e_at_exit "kill $pid 2>/dev/null; wait $pid 2>/dev/null"
  e2e_wait_for 20 "the relay to say its port" grep -qs . "$dir/port" \
    || { cat "$dir/relay.err" >&2; return 1; }
  e2e_relay_server=127.0.0.1:$(head -n 1 "$dir/port")
}
# From now on the relay holds back the next answer to a Create-Job, and has logged nothing.
e2e_hold_answers() { rm -f "$e2e_relay_release"; : >"$e2e_relay_log"; }
e2e_release_answer() { touch "$e2e_relay_release"; }
e2e_create_job_sent() { grep -q "request 0x0005" "$e2e_relay_log"; }

# From the start-up page of the program (process $1) to the sheet "#01 Bulbizarre" with
# the keyboard: the menu bar to the version chooser, Enter on its focused
# "Pokemon &Bleu/Rouge", then Enter on the first list page's focused "#01 Bulbizarre".
# Sets e2e_list and e2e_sheet to the list page's and the sheet's windows.
e2e_sheet_title="#01 Bulbizarre"
e2e_open_sheet() {
  e2e_wait_windows "$1" "Le Marvolin Off Line !" 1 || return 1
  e2e_keys "$(e2e_windows "$1" "Le Marvolin Off Line !")" alt+m p || return 1
  e2e_wait_windows "$1" "Le Marvolin Off line !" 1 || return 1
  e2e_keys "$(e2e_windows "$1" "Le Marvolin Off line !")" Return || return 1
  e2e_wait_windows "$1" " Le Marvolin Off Line !" 1 || return 1
  e2e_list=$(e2e_windows "$1" " Le Marvolin Off Line !")
  e2e_keys "$e2e_list" Return || return 1
  e2e_wait_windows "$1" "$e2e_sheet_title" 1 || return 1
  e2e_sheet=$(e2e_windows "$1" "$e2e_sheet_title")
}
# Presses "Imprimer" on the sheet: it stands at 240, 264 in its client area, 81 x 25.
e2e_press_print() { e2e_click "$e2e_sheet" 280 276; }
