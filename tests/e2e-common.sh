# Shared helpers for the end-to-end scripts: they start the real program under Xvfb and
# drive it from outside with xdotool, as a user would.

# Runs the calling script again inside a fresh Xvfb server unless it already has one. The
# program goes to that server whatever platform the caller's environment names.
e2e_need_display() {
  [[ -n "${XDG_RUNTIME_DIR:-}" ]] || export XDG_RUNTIME_DIR=$(mktemp -d)
  export QT_QPA_PLATFORM=xcb
  unset WAYLAND_DISPLAY
  if [[ -z "${E2E_INSIDE_XVFB:-}" ]]; then
    export E2E_INSIDE_XVFB=1
    # A random first display number keeps clear of other X servers started at the same time.
    exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" bash "$0" "$@"
  fi
}

# Starts a window manager (openbox) on the display, as a desktop has, and waits until it
# manages windows. It goes when the display goes.
e2e_window_manager() {
  local i
  openbox --sm-disable >/dev/null 2>&1 &
  for i in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.1
  done
  echo "FAIL: openbox did not start" >&2
  return 1
}

# The window $1 with its window manager's frame, as "left top width height" on the screen.
e2e_framed_geometry() {
  local x y w h l r t b
  read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                                                /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}')
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# The ids of the program's visible top-level windows whose caption matches $2 exactly.
e2e_windows() {
  local pid=$1 caption=$2 id
  for id in $(xdotool search --onlyvisible --pid "$pid" --name "" 2>/dev/null); do
    if [[ "$(xdotool getwindowname "$id" 2>/dev/null)" == "$caption" ]]; then echo "$id"; fi
  done
  return 0
}

# Waits up to 10 s until exactly $3 visible windows of pid $1 have caption $2.
e2e_wait_windows() {
  local pid=$1 caption=$2 count=$3 i n
  for i in $(seq 100); do
    n=$(e2e_windows "$pid" "$caption" | wc -l)
    [[ $n -eq $count ]] && return 0
    sleep 0.1
  done
  echo "FAIL: expected $count window(s) captioned '$caption', found $n" >&2
  return 1
}

# Gives window $1 the keyboard focus and types the xdotool keys that follow.
e2e_keys() {
  local id=$1; shift
  xdotool windowfocus --sync "$id"
  sleep 0.2
  xdotool key --delay 150 "$@"
}

# Clicks at x, y (pixels) inside window $1's client area.
e2e_click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Waits up to 10 s for the program (process $1, a child of this shell) to end, and checks
# that it ended cleanly (a sanitizer finding at exit would make the status non-zero).
e2e_wait_exit() {
  local i status=0
  for i in $(seq 100); do
    if ! kill -0 "$1" 2>/dev/null; then
      wait "$1" || status=$?
      [[ $status -eq 0 ]] && return 0
      echo "FAIL: the program ended with status $status" >&2
      return 1
    fi
    sleep 0.1
  done
  echo "FAIL: the program is still running" >&2
  return 1
}

# Makes a cups-pdf queue the default printer, starting the CUPS scheduler first when it is
# not running (as root; both steps do nothing when already done). Prints the folders where
# cups-pdf puts its files for the current user.
e2e_pdf_printer() {
  local queue=marvolin-pdf ppd=lsb/usr/cups-pdf/CUPS-PDF_opt.ppd i
  export PATH=$PATH:/usr/sbin
  if ! lpstat -r 2>/dev/null | grep -q "is running"; then
    [[ $(id -u) -eq 0 ]] || { echo "FAIL: the CUPS scheduler is not running (as root: cupsd)" >&2; return 1; }
    cupsd
    for i in $(seq 50); do lpstat -r 2>/dev/null | grep -q "is running" && break; sleep 0.2; done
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

# The PDF files newer than file $1 in the folders that follow.
e2e_new_pdfs() {
  local marker=$1; shift
  find "$@" -maxdepth 1 -name '*.pdf' -newer "$marker" 2>/dev/null || true
}
