#!/usr/bin/env bash
# Builds the libFuzzer targets (AddressSanitizer and UndefinedBehaviorSanitizer,
# scripts/sanitizer-build.sh) and runs each for the given number of seconds
# (default 60) on a copy of its seed corpus. An input that makes a target
# take more than 512 MB, or one input more than 30 s, is a finding: the
# parsers bound what outside input may make them allocate and do. Findings
# are kept in build-fuzz/findings/<target>/; the script exits 1 when there is one.
#
#   scripts/fuzz.sh [seconds] [target...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${REZORI_FUZZ_BUILD_DIR:-$top/build-fuzz}
seconds=${1:-60}
shift || true

"$top/scripts/sanitizer-build.sh" fuzzers

names=("$@")
if [[ ${#names[@]} -eq 0 ]]; then
  for corpus in "$top"/tests/fuzz/corpus/*/; do names+=("$(basename "$corpus")"); done
fi
found=0
for name in "${names[@]}"; do
  work=$(mktemp -d)
  findings="$build/findings/$name"
  mkdir -p "$findings"
  cp -r "$top/tests/fuzz/corpus/$name/." "$work"/
  echo "fuzz: $name for ${seconds}s"
  status=0
  (cd "$work" && "$build/tests/fuzz/$name" -max_total_time="$seconds" -rss_limit_mb=512 -timeout=30 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$work" >"$findings/last-run.log" 2>&1) || status=$?
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)|^#[0-9]+.*DONE' "$findings/last-run.log" || true
  if [[ $status -ne 0 ]]; then
    found=1
    echo "fuzz: $name found a fault (exit $status); see $findings/last-run.log"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$findings/last-run.log" | head -n 5 || true
  fi
  rm -rf "$work"
done
exit $found
