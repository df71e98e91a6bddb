#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need.
# Safe to run twice; prints nothing when everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang python3
  libsdl2-dev libgl-dev libgl1-mesa-dri libglx-mesa0 libegl-dev
  libbullet-dev librecast-dev
  libopenal-dev libopenal1
  libsqlite3-dev libpugixml-dev libfribidi-dev
  nlohmann-json3-dev libcurl4-openssl-dev libstb-dev libglm-dev
  libspdlog-dev libfmt-dev libcli11-dev
  libimgui-dev libfreetype-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  xvfb xauth desktop-file-utils appstream
  libclang-rt-14-dev
  fonts-dejavu-core fonts-noto-core
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "setup: done"
