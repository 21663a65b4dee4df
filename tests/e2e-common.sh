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
# ends.
e2e_display() {
  local dir number wm
  e2e_temp_dir dir
  [[ -n "${XDG_RUNTIME_DIR:-}" ]] || export XDG_RUNTIME_DIR=$dir
  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY

  mkfifo "$dir/displayfd"
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1280x1024x24 3>"$dir/displayfd" >"$dir/xvfb.log" 2>&1 &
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

# Makes a cups-pdf queue the default printer, starting the CUPS scheduler first when it is
# not running (as root; both steps do nothing when already done). Prints the folders where
# cups-pdf puts its files for the current user.
e2e_pdf_printer() {
  local queue=marvolin-pdf ppd=lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
  export PATH=$PATH:/usr/sbin
  if ! e2e_cups_running; then
    [[ $(id -u) -eq 0 ]] || { echo "FAIL: the CUPS scheduler is not running (as root: cupsd)" >&2; return 1; }
    cupsd
    e2e_wait_for 20 "the CUPS scheduler to run" e2e_cups_running || return 1
  fi
  if ! lpstat -p "$queue" >/dev/null 2>&1; then
    [[ $(id -u) -eq 0 ]] || { echo "FAIL: no queue $queue (as root: lpadmin -p $queue -E -v cups-pdf:/ -m $ppd)" >&2; return 1; }
    lpadmin -p "$queue" -E -v cups-pdf:/ -m "$ppd" 2>/dev/null
  fi
  if [[ "$(lpstat -d 2>/dev/null)" != *": $queue" ]]; then
    [[ $(id -u) -eq 0 ]] || { echo "FAIL: $queue is not the default printer (as root: lpadmin -d $queue)" >&2; return 1; }
    lpadmin -d "$queue"
  fi
  unset PRINTER LPDEST CUPS_SERVER
  local user home
  user=$(id -un)
  home=$(getent passwd "$user" | cut -d: -f6)
  echo "$home/PDF /var/spool/cups-pdf/$user /var/spool/cups-pdf/ANONYMOUS"
}

e2e_cups_running() { lpstat -r 2>/dev/null | grep -q "is running"; }

# The PDF files newer than file $1 whose name holds the word $2 (cups-pdf names a file after
# its job's title), in the folders that follow: other prints on the machine are left out.
e2e_new_pdfs() {
  local marker=$1 word=$2; shift 2
  find "$@" -maxdepth 1 -name "*$word*.pdf" -newer "$marker" 2>/dev/null || true
}
e2e_pdfs_appeared() { [[ -n "$(e2e_new_pdfs "$@")" ]]; }
