#!/usr/bin/env bash
# No program to open web addresses: with no xdg-open (nor any other browser launcher) on
# the PATH, clicks on a site's banner and on its address on the links page show no
# message, leave the page as it was and the program running. Then, as a check that the
# clicks really ask for the address, the same with a stand-in xdg-open: each click reaches
# it once, banner and label with the same address.
#
# Then the ways out, each with its usual status and no sanitizer finding: while a print
# waits for the answer to its Create-Job request (held by a relay in front of the tests' own
# print scheduler), SIGTERM (143), "&Quitter" (0) and the display taken away (1) leave no
# job queued: the job the print had made is cancelled, and nothing of it is printed. SIGINT
# (130), SIGHUP (129) and the display taken away (1) from a program at rest.
set -euo pipefail
source "$(dirname "$0")/e2e-common.sh"
program=$1
caption="Le Marvolin Off Line !"
e2e_display
e2e_temp_dir work
pid=
e2e_at_exit '[[ -n $pid ]] && kill $pid 2>/dev/null'

mkdir "$work/empty" "$work/opener"
log=$work/opened.log
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >> %s\n' "$log" > "$work/opener/xdg-open"
chmod +x "$work/opener/xdg-open"

requests_made() { [[ -e "$log" && $(wc -l < "$log") -ge $1 ]]; }

# Runs the program with the PATH given ($1), goes to the links page through the menu bar and
# clicks the own site's banner, then its address label; checks the page afterwards. $2: the
# open requests the stand-in opener should have had by then.
links_page_clicks() {
  /usr/bin/env -u BROWSER -u DEFAULT_BROWSER PATH="$1" "$program" &
  pid=$!
  e2e_wait_windows "$pid" "$caption" 1
  local start links geometry height bar
  start=$(e2e_windows "$pid" "$caption")
  e2e_keys "$start" alt+m l
  links=$(e2e_wait_replaced "$pid" "$caption" "$start")
  geometry=$(xdotool getwindowgeometry "$links" | grep Geometry)
  height=${geometry##*x}
  bar=$((height - 449)) # the client area is 684 x 449; the menu bar sits above it
  (( bar >= 0 && bar < 60 )) || { echo "FAIL: unexpected links page $geometry"; return 1; }

  e2e_click "$links" 344 $((bar + 80))  # Picture1, the banner in Frame1
  sleep 0.3
  e2e_click "$links" 352 $((bar + 128)) # label4, the address under it
  # The requests can be seen coming; with no opener there is nothing to see, and a message,
  # if one came, is given time to show.
  if (( $2 > 0 )); then e2e_wait_for 10 "$2 open requests" requests_made "$2"; else sleep 1.5; fi

  kill -0 "$pid" 2>/dev/null || { echo "FAIL: the program is gone"; return 1; }
  # Any message box would be a second named window of the program.
  local named
  named=$(e2e_captions "$pid" | wc -l)
  [[ $named -eq 1 ]] || { echo "FAIL: $named windows after the clicks (a message?)"; return 1; }
  [[ "$(xdotool getwindowgeometry "$links" | grep Geometry)" == "$geometry" ]] \
    || { echo "FAIL: the links page moved or changed size"; return 1; }

  e2e_keys "$links" alt+f q
  e2e_wait_exit "$pid"
  pid=
}

links_page_clicks "$work/empty" 0
[[ ! -e "$log" ]] || { echo "FAIL: something was opened with no opener on the PATH"; exit 1; }
echo "no xdg-open: no message, page unchanged, program still running"

links_page_clicks "$work/opener" 2
cat "$log"
[[ -e "$log" && $(wc -l < "$log") -eq 2 ]] || { echo "FAIL: expected two open requests"; exit 1; }
[[ "$(sed -n 1p "$log")" == "$(sed -n 2p "$log")" && "$(sed -n 1p "$log")" == http* ]] \
  || { echo "FAIL: banner and label asked for different addresses"; exit 1; }

# The ways out. A print waits for the answer to its Create-Job request, which a relay in
# front of the tests' own print scheduler holds back; the program is told to end, and the
# relay lets the answer go a second later, well within the short wait the program gives a
# job being made before it cancels it.
e2e_print_scheduler
e2e_print_queue held A4
e2e_default_queue held
e2e_relay
held_pdf=$e2e_print_dir/out/held.pdf
nothing_queued() { [[ -z $(e2e_queued_jobs) ]]; }
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# Tells a failure and ends the program at once.
give_up() {
  fail "$@"
  kill -s KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=
}

# $1: how the program is ended: a signal's name, quit ("&Quitter" on the list page), or
# display (its X server killed, on a display of its own); $2: the status it must end with;
# $3: printing, to end it while a print waits for the answer to Create-Job, or idle.
way_out() {
  local how=$1 expected=$2 when=$3 ended status=0
  [[ $how != display ]] || e2e_display
  e2e_hold_answers
  rm -f "$held_pdf"
  ended=$(e2e_ended_jobs)
  # Started from a script, a background program would have SIGINT ignored, and keep it so.
  CUPS_SERVER=$e2e_relay_server env --default-signal=HUP,INT,TERM "$program" 2>"$work/stderr" &
  pid=$!
  if [[ $when == printing ]]; then
    e2e_open_sheet "$pid" \
      || { give_up "$how: the sheet did not open; the program's error output: $(cat "$work/stderr")"; return; }
    e2e_press_print
    e2e_wait_for 30 "the print's Create-Job request" e2e_create_job_sent \
      || { give_up "$how: requests [$(tr '\n' ' ' <"$e2e_relay_log")]"; return; }
  elif ! e2e_wait_windows "$pid" "$caption" 1; then
    give_up "$how: no window; the program's error output: $(cat "$work/stderr")"
    return
  fi
  case $how in
    quit) e2e_keys "$e2e_list" alt+f q ;;
    display) kill "$e2e_display_pid" ;;
    *) kill -s "$how" "$pid" ;;
  esac
  sleep 1
  e2e_release_answer
  e2e_wait_for 20 "the program to end ($how, $when)" e2e_gone "$pid" \
    || { give_up "$how: the program runs on"; return; }
  wait "$pid" || status=$?
  pid=
  # A sanitizer finding at exit would show on the error output.
  if [[ $status -ne $expected ]] || grep -qE "Sanitizer|runtime error" "$work/stderr"; then
    fail "$how ($when): status $status, not $expected; error output: $(cat "$work/stderr")"
    return
  fi
  if [[ $when == idle ]]; then
    echo "$how ($when): status $status"
    return
  fi
  if ! e2e_wait_for 5 "no job left queued after $how" nothing_queued; then
    fail "$how: a job is left queued [$(e2e_queued_jobs)] (requests: $(tr '\n' ' ' <"$e2e_relay_log"))"
    cancel -h "$e2e_cups_server" -a
    return
  fi
  [[ ! -e $held_pdf ]] || { fail "$how: the sheet was printed, the stop came after the answer"; return; }
  [[ $(e2e_ended_jobs) -eq $((ended + 1)) ]] || { fail "$how: no job was made"; return; }
  echo "$how ($when): status $status, the job made was cancelled ($(tr '\n' ' ' <"$e2e_relay_log"))"
}
way_out TERM 143 printing
way_out quit 0 printing
# SIGINT and SIGHUP take the same road as SIGTERM in the program: here their status only,
# which keeps the script well inside its time limit on a busy machine.
way_out INT 130 idle
way_out HUP 129 idle
# Last: each takes a display of its own away.
way_out display 1 idle
way_out display 1 printing

[[ $failures -eq 0 ]] && echo "PASS"
exit $((failures > 0))
