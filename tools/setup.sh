#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Nitrolane needs.
# Run as root on Debian 12 (bookworm): tools/setup.sh
# It installs nothing else and downloads nothing at build time.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git python3
  libsdl2-dev
  libbullet-dev
  libbox2d-dev
  libsqlite3-dev
  nlohmann-json3-dev
  libstb-dev
  libgif-dev libcurl4-openssl-dev
  libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libgles-dev
  fonts-dejavu-core
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  clang-format clang-tidy
  xvfb xauth xdotool
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages are installed"
  exit 0
fi

echo "setup: missing packages: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    exec sudo -n "$0" "$@"
  fi
  cat >&2 <<MSG
setup: installing packages needs root. Run this script as root, for example:
  sudo $0
or install them yourself:
  apt-get install -y ${missing[*]}
MSG
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -q || echo "setup: apt-get update failed; trying the existing package lists" >&2
apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "setup: installed ${#missing[@]} packages"
