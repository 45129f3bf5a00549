#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the program need.
# Safe to run again: only missing packages are installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev sqlite3
  libssl-dev openssl
  nlohmann-json3-dev libpugixml-dev
  libsdl2-dev libbullet-dev librecast-dev
  libcurl4-openssl-dev libfribidi-dev libstb-dev libcpp-httplib-dev
  fonts-dejavu-core
  # OpenGL headers, and the EGL and software renderer that draw offscreen where there is no display
  libgl-dev libopengl-dev libegl1 libegl-mesa0 libgl1-mesa-dri
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
