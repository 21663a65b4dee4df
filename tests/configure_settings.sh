#!/usr/bin/env bash
# The build-time settings, checked and written when the build is configured. Any absolute
# address, "#", quotes, backslashes and accents included, reaches the program unchanged; a
# value the program could not use stops the configuration with a message naming it.
#
# Usage: configure_settings.sh /path/to/cmake/settings.cmake
set -euo pipefail
settings=${1:?usage: configure_settings.sh /path/to/settings.cmake}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

own_ok="http://WWW.Marvolin.Example/Pok%e9dex/#top"
fan1_ok='https://fan.example/a?b=1&c="2"\3'
fan2_ok="http://pikachu.example/évolutions"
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
    print(''.join('%04x ' % ord(c) for c in value))
PY
)
[[ "$("$work/show")" == "$expected" ]] || fail "the values changed on their way into the program"

# Refused values: setting, value, what the message must say.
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
  elif ! grep -q "$name.*$says" <<<"$out"; then
    fail "$name=\"$value\": the message does not say \"$says\": $out"
  fi
}
refused MARVOLIN_OWN_SITE "" "is empty"
refused MARVOLIN_FAN_SITE_1 "www.pokemon-center.example" "not an absolute web address"
refused MARVOLIN_FAN_SITE_2 "/relative/path" "not an absolute web address"
refused MARVOLIN_FAN_SITE_2 "http://" "not an absolute web address"
refused MARVOLIN_OWN_SITE $'http://a.example/\nrm' "line break"
refused MARVOLIN_WEBMASTER "webmaster.marvolin.example" "not an e-mail address"

[[ $failures -eq 0 ]] && echo "PASS"
exit $((failures > 0))
