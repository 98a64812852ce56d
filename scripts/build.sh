#!/usr/bin/env bash
# Configures (once) and builds the workstation, its tests and benchmarks in
# build/ with Ninja and ccache.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${REZORI_BUILD_DIR:-$top/build}
# ccache names the tree's files relative to its top, so that another clone or
# worktree of the project finds what this one compiled.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$top} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

# Precompiled headers (the Qt and standard headers every file parses) take
# about a quarter off a build from scratch; ccache serves them too.
if [[ ! -f "$build/build.ninja" ]]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DREZORI_PRECOMPILED_HEADERS=ON
fi
cmake --build "$build" "$@"
