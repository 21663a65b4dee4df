#!/usr/bin/env bash
# The build-time settings, checked and written when the build is configured. Any absolute
# address, "#", quotes, backslashes and accents included, reaches the program unchanged; a
# value the program could not use, or that would show otherwise than the program uses it,
# stops the configuration with a message naming it.
#
# Usage: configure_settings.sh /path/to/cmake/settings.cmake
set -euo pipefail
settings=${1:?usage: configure_settings.sh /path/to/settings.cmake}
source_dir=$(cd "$(dirname "$settings")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

own_ok="http://WWW.Marvolin.Example/Pok%e9dex/#top"
fan1_ok='https://fan.example/a?b=1&c="2"\3'
fan2_ok="http://pikachu.example/évolutions/€/😀"
mail_ok="webmaster@marvolin.example"

# Writes the header for the four values given; the status and messages are cmake's.
write() {
  cmake -DMARVOLIN_OWN_SITE="$1" -DMARVOLIN_FAN_SITE_1="$2" -DMARVOLIN_FAN_SITE_2="$3" \
        -DMARVOLIN_WEBMASTER="$4" -DOUTPUT="$work/buildsettings.h" -P "$settings"
}

# Accepted values come out of the compiled header as the same characters.
write "$own_ok" "$fan1_ok" "$fan2_ok" "$mail_ok" || fail "good values refused"
cat > "$work/show.cpp" <<'CPP'
#include "buildsettings.h"
#include <cstdio>
static void show(const char16_t *s) { for (; *s; ++s) std::printf("%04x ", unsigned(*s)); std::printf("\n"); }
int main()
{
    using namespace lm::settings::values;
    show(ownSite); show(firstFanSite); show(secondFanSite); show(webmaster);
}
CPP
g++ -std=c++20 -I"$work" "$work/show.cpp" -o "$work/show" || fail "the header does not compile"
expected=$(python3 - "$own_ok" "$fan1_ok" "$fan2_ok" "$mail_ok" <<'PY'
import sys
for value in sys.argv[1:]:
    units = value.encode('utf-16-le')
    print(''.join('%04x ' % int.from_bytes(units[i:i + 2], 'little') for i in range(0, len(units), 2)))
PY
)
[[ "$("$work/show")" == "$expected" ]] || fail "the values changed on their way into the program"

# Refused values: setting, value, what the message must say. CMake wraps its messages, so
# they are read as one line.
refused() {
  local name=$1 value=$2 says=$3 own=$own_ok fan1=$fan1_ok fan2=$fan2_ok mail=$mail_ok out
  case $name in
    MARVOLIN_OWN_SITE) own=$value ;;
    MARVOLIN_FAN_SITE_1) fan1=$value ;;
    MARVOLIN_FAN_SITE_2) fan2=$value ;;
    MARVOLIN_WEBMASTER) mail=$value ;;
  esac
  if out=$(write "$own" "$fan1" "$fan2" "$mail" 2>&1); then
    fail "$name=\"$value\" was accepted"
  elif ! tr '\n' ' ' <<<"$out" | tr -s ' ' | grep -q "$name.*$says"; then
    fail "$name=\"$value\": the message does not say \"$says\": $out"
  fi
}
refused MARVOLIN_OWN_SITE "" "is empty"
refused MARVOLIN_FAN_SITE_1 "www.pokemon-center.example" "not an absolute web address"
refused MARVOLIN_FAN_SITE_2 "/relative/path" "not an absolute web address"
refused MARVOLIN_FAN_SITE_2 "http://" "not an absolute web address"
refused MARVOLIN_WEBMASTER "webmaster.marvolin.example" "not an e-mail address"

# Blanks at either end. CMake itself drops those at the end of a -D value: the value as
# typed must still be refused.
while IFS='|' read -r name value says; do
  refused "$name" "$value" "$says"
done <<'ROWS'
MARVOLIN_OWN_SITE| http://www.marvolin.example/|begins with a blank
MARVOLIN_FAN_SITE_1|http://fan.example/ |ends with a blank
MARVOLIN_FAN_SITE_2|http://pikachu.example/   |ends with a blank
MARVOLIN_WEBMASTER|webmaster@marvolin.example |ends with a blank
MARVOLIN_OWN_SITE|   |begins with a blank
ROWS

# Text that is not UTF-8: setting, bytes, and the byte the message points at.
refused MARVOLIN_FAN_SITE_2 $'http://pikachu.example/\xe9volutions' "not valid UTF-8 text: its byte 23"
refused MARVOLIN_OWN_SITE $'http://a.example/\xff' "not valid UTF-8 text: its byte 17"
refused MARVOLIN_OWN_SITE $'http://a.example/\xe2\x82' "not valid UTF-8 text: its byte 17" # cut short
refused MARVOLIN_OWN_SITE $'http://a.example/\xc0\xaf' "not valid UTF-8 text: its byte 17" # overlong "/"
refused MARVOLIN_WEBMASTER $'web\xed\xa0\x80@a.example' "not valid UTF-8 text: its byte 3" # surrogate half
refused MARVOLIN_FAN_SITE_1 $'http://a.example/\xf4\x90\x80\x80' "not valid UTF-8 text: its byte 17" # past U+10FFFF

# Control characters, each named by its code point.
refused MARVOLIN_OWN_SITE $'http://a.example/\nrm' "control character U+000A"
refused MARVOLIN_OWN_SITE $'http://a.example/\t' "control character U+0009" # a tab at the end
refused MARVOLIN_FAN_SITE_1 $'http://a.example/\x1b[2J' "control character U+001B"
refused MARVOLIN_FAN_SITE_2 $'http://a.example/\x7f' "control character U+007F"
refused MARVOLIN_WEBMASTER $'web\xc2\x85master@a.example' "control character U+0085"

# Characters that change the direction of the text: with U+202E the label would show
# "http://a.example/exe.png" for an address ending in ".exe".
while read -r code bytes; do
  refused MARVOLIN_OWN_SITE "http://a.example/$(printf "$bytes")gnp.exe" "direction control $code"
done <<'ROWS'
U+061C \xd8\x9c
U+200E \xe2\x80\x8e
U+200F \xe2\x80\x8f
U+202A \xe2\x80\xaa
U+202B \xe2\x80\xab
U+202C \xe2\x80\xac
U+202D \xe2\x80\xad
U+202E \xe2\x80\xae
U+2066 \xe2\x81\xa6
U+2067 \xe2\x81\xa7
U+2068 \xe2\x81\xa8
U+2069 \xe2\x81\xa9
ROWS

# The same through a real configuration of the program, with the value given in the
# "-D NAME:TYPE=value" form; and configuring again with nothing given refuses it again
# instead of taking the value CMake kept without its blank.
configure_refuses() {
  local what=$1 out
  shift
  if out=$(cmake -S "$source_dir" -B "$work/build" "$@" 2>&1); then
    fail "$what: accepted"
  elif ! tr '\n' ' ' <<<"$out" | tr -s ' ' | grep -q 'MARVOLIN_FAN_SITE_1 ends with a blank'; then
    fail "$what: the message does not say MARVOLIN_FAN_SITE_1 ends with a blank: $out"
  fi
}
configure_refuses "configuring with a blank at the end" -D "MARVOLIN_FAN_SITE_1:STRING=http://fan.example/ "
configure_refuses "configuring again"

[[ $failures -eq 0 ]] && echo "PASS"
exit $((failures > 0))
