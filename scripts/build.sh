#!/usr/bin/env bash
# Configures (once) and builds the workstation, its tests and benchmarks in
# build/ with Ninja and ccache.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${REZORI_BUILD_DIR:-$top/build}

if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" "$@"
