#!/usr/bin/env bash
# Configures and builds the given targets in build-fuzz/: clang with
# AddressSanitizer, UndefinedBehaviorSanitizer (every finding ends the
# process) and libFuzzer's coverage, without the windows. The fuzzers
# (scripts/fuzz.sh) and the sanitizer pass of the logic tests
# (scripts/test.sh --sanitize) share this folder and these flags, so each
# library is compiled once for both.
#
#   scripts/sanitizer-build.sh fuzzers core_tests record_tests
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${REZORI_FUZZ_BUILD_DIR:-$top/build-fuzz}
# ccache names the tree's files relative to its top, so that another clone or
# worktree of the project finds what this one compiled.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$top} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

# A folder configured with other flags (an older fuzz-only one) is
# configured again; the changed flags rebuild it once.
if ! grep -qxF "CMAKE_CXX_FLAGS:STRING=$flags" "$build/CMakeCache.txt" 2>/dev/null \
  || ! grep -qx 'REZORI_BUILD_TESTS:BOOL=ON' "$build/CMakeCache.txt"; then
  CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DREZORI_BUILD_UI=OFF -DREZORI_BUILD_TESTS=ON -DREZORI_BUILD_BENCH=OFF -DREZORI_BUILD_FUZZERS=ON \
    -DCMAKE_CXX_FLAGS="$flags" >/dev/null
fi
cmake --build "$build" --target "$@"
