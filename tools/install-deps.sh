#!/usr/bin/env bash
# Installs the Debian 12 packages the program needs, and with --tests those its tests
# need too. Only what is missing is installed.
set -euo pipefail

packages=(cmake g++ make pkg-config qt6-base-dev libgl-dev libxcb1-dev libcups2-dev fonts-comic-neue
          fonts-liberation2 xdg-utils)
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(xvfb xauth xdotool x11-utils openbox imagemagick poppler-utils cups-daemon
             cups-core-drivers cups-client python3 iproute2)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
