#!/usr/bin/env bash
# Installs every Debian package the project needs, then configures and builds.
# Safe to run again: apt-get skips what is already there.
# Usage: scripts/setup.sh [preset]   (preset defaults to "dev")
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-dev}"

# libcurl4-openssl-dev gives curl's headers; the library the net layer loads
# at run time ("libcurl.so.4", package libcurl4) is one of its dependencies.
# zlib1g-dev is for the net layer's own decoding of compressed answers.
packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite
  qt6-multimedia-dev qt6-webengine-dev qt6-webengine-dev-tools
  libqt6opengl6-dev libgl-dev
  libsodium-dev libcpp-httplib-dev libsqlite3-dev mdbtools-dev libcurl4-openssl-dev zlib1g-dev openssl
  xvfb xauth fonts-dejavu-core fonts-liberation2 poppler-utils
  libjpeg-turbo-progs clang-format
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A Jet 4 database that no one here wrote, for the tests of the Jet reader:
# taken out of the package mrtg-contrib without installing it.
jet_sample="$here/build/samples/Monitor.mdb"
if [ ! -f "$jet_sample" ]; then
  scratch="$(mktemp -d)"
  if ! (cd "$scratch" && apt-get download -q mrtg-contrib >/dev/null 2>&1); then
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    (cd "$scratch" && apt-get download -q mrtg-contrib) || true
  fi
  if ls "$scratch"/mrtg-contrib_*.deb >/dev/null 2>&1; then
    dpkg-deb -x "$scratch"/mrtg-contrib_*.deb "$scratch/x"
    mkdir -p "$(dirname "$jet_sample")"
    cp "$(find "$scratch/x" -name Monitor.mdb | head -n 1)" "$jet_sample"
  else
    echo "warning: mrtg-contrib could not be downloaded; the Jet reader's sample test will be skipped" >&2
  fi
  rm -rf "$scratch"
fi

cd "$here"
export CCACHE_BASEDIR="$here"
cmake --preset "$preset"
cmake --build --preset "$preset"
