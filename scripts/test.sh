#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test
# on Qt's offscreen platform; then builds again with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test once more under them.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
export QT_QPA_PLATFORM=offscreen
"$here/scripts/setup.sh" ci
ctest --preset ci
"$here/scripts/setup.sh" asan
ctest --preset asan
