#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the benchmarks and the
# fuzzers need. Safe to run again: it only calls apt-get when something is missing.
# Every name below must be a real package, not a virtual one that another
# package provides: dpkg never reports a virtual name as installed, so it
# would make every run install again. The script checks that after installing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache git
  clang libclang-rt-14-dev clang-format
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-svg-dev
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  zlib1g-dev libminizip-dev libfreeimage-dev libtinyxml2-dev
  libcollada-dom-dev libassimp-dev assimp-utils
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libeigen3-dev libcgal-dev libgmp-dev libmpfr-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  qtkeychain-qt6-dev
  xvfb xauth python3 python3-ezdxf blender
  desktop-file-utils appstream shared-mime-info
)

# The names of the list that dpkg does not report as installed.
missing_packages() {
  local p
  for p in "${PACKAGES[@]}"; do
    if [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" != 'install ok installed' ]; then
      echo "$p"
    fi
  done
}

mapfile -t missing < <(missing_packages)
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"

mapfile -t still_missing < <(missing_packages)
if [ ${#still_missing[@]} -ne 0 ]; then
  echo "Not installed after apt-get (virtual or misspelt names?): ${still_missing[*]}" >&2
  exit 1
fi
