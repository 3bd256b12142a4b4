#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test
# on Qt's offscreen platform.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" ci
cd "$here"
export QT_QPA_PLATFORM=offscreen
ctest --preset ci
