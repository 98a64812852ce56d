#!/usr/bin/env bash
# Sets up, builds and runs every test: the logic and window tests through
# CTest (database tests on SQLite and on a throw-away PostgreSQL server), then
# each libFuzzer target for a short run on its seed corpus.
#
#   scripts/test.sh              the whole test command
#   scripts/test.sh --sanitize   only the logic tests, built with
#                                AddressSanitizer and UndefinedBehaviorSanitizer
#                                in build-fuzz/ (REZORI_SANITIZE_TESTS picks
#                                the test executables; default: all of them)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

# Under sudo only the packages are installed as root; building and running
# happen as the user who called sudo, so the tree and the station stay theirs.
if [[ $(id -u) -eq 0 && -n "${SUDO_USER:-}" && "$SUDO_USER" != root ]]; then
  "$top/scripts/setup.sh"
  exec sudo -u "$SUDO_USER" -H "$0" "$@"
fi
build=${REZORI_BUILD_DIR:-$top/build}
sanitized_build=${REZORI_FUZZ_BUILD_DIR:-$top/build-fuzz}
sanitize=false
case "${1:-}" in
  --sanitize) sanitize=true ;;
  "") ;;
  *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac
all_logic_tests="core_tests capture_tests record_tests report_tests output_tests workflow_tests"

"$top/scripts/setup.sh"
if $sanitize; then
  # shellcheck disable=SC2086
  "$top/scripts/sanitizer-build.sh" ${REZORI_SANITIZE_TESTS:-$all_logic_tests}
else
  "$top/scripts/build.sh"
fi

# Database tests run on SQLite and on a throw-away PostgreSQL server, which is
# stopped at the end whatever happens.
eval "$("$top/scripts/pg-test-server.sh" start)"
# Printing follows jobs on a throw-away CUPS scheduler, stopped the same way.
trap '"$top/scripts/pg-test-server.sh" stop "$REZORI_TEST_PG_DIR"; "$top/scripts/cups-test-server.sh" stop "${REZORI_TEST_CUPS_DIR:-none}"' EXIT
eval "$("$top/scripts/cups-test-server.sh" start)"
export REZORI_TEST_PG_REQUIRED=1

if $sanitize; then
  # Test executables that were not asked for stay out (CTest lists them as
  # <name>_NOT_BUILT). A sanitizer finding ends its test with a failure.
  (cd "$sanitized_build" && QT_QPA_PLATFORM=offscreen \
    ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure --timeout 900 -j"$(nproc)" -E '_NOT_BUILT$')
  exit
fi

(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 -j"$(nproc)")
"$top/scripts/fuzz.sh" "${REZORI_FUZZ_SECONDS:-20}"
