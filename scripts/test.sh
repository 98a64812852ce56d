#!/usr/bin/env bash
# Sets up, builds and runs every test: the logic and window tests through
# CTest, then each libFuzzer target for a short run on its seed corpus.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${REZORI_BUILD_DIR:-$top/build}

"$top/scripts/setup.sh"
"$top/scripts/build.sh"
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
"$top/scripts/fuzz.sh" "${REZORI_FUZZ_SECONDS:-20}"
