#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for
# the given number of seconds (default 60) on a copy of its seed corpus. An
# input that makes a target take more than 512 MB is a finding: the parsers
# bound what outside input may make them allocate.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${REZORI_FUZZ_BUILD_DIR:-$top/build-fuzz}
# ccache names the tree's files relative to its top, so that another clone or
# worktree of the project finds what this one compiled.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$top} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
seconds=${1:-60}

if [[ ! -f "$build/build.ninja" ]]; then
  CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DREZORI_BUILD_UI=OFF -DREZORI_BUILD_TESTS=OFF -DREZORI_BUILD_BENCH=OFF -DREZORI_BUILD_FUZZERS=ON \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer"
fi
cmake --build "$build" --target fuzzers

for corpus in "$top"/tests/fuzz/corpus/*/; do
  name=$(basename "$corpus")
  work=$(mktemp -d)
  cp -r "$corpus". "$work"/
  echo "fuzz: $name for ${seconds}s"
  (cd "$work" && "$build/tests/fuzz/$name" -max_total_time="$seconds" -rss_limit_mb=512 -print_final_stats=0 "$work" 2>&1 | tail -n 3)
  rm -rf "$work"
done
