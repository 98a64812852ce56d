#!/usr/bin/env bash
# Sets up, builds and runs every test: the logic and window tests through
# CTest (database tests on SQLite and on a throw-away PostgreSQL server), then
# each libFuzzer target for a short run on its seed corpus.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

# Under sudo only the packages are installed as root; building and running
# happen as the user who called sudo, so the tree and the station stay theirs.
if [[ $(id -u) -eq 0 && -n "${SUDO_USER:-}" && "$SUDO_USER" != root ]]; then
  "$top/scripts/setup.sh"
  exec sudo -u "$SUDO_USER" -H "$0" "$@"
fi
build=${REZORI_BUILD_DIR:-$top/build}

"$top/scripts/setup.sh"
"$top/scripts/build.sh"

# Database tests run on SQLite and on a throw-away PostgreSQL server, which is
# stopped at the end whatever happens.
eval "$("$top/scripts/pg-test-server.sh" start)"
# Printing follows jobs on a throw-away CUPS scheduler, stopped the same way.
trap '"$top/scripts/pg-test-server.sh" stop "$REZORI_TEST_PG_DIR"; "$top/scripts/cups-test-server.sh" stop "${REZORI_TEST_CUPS_DIR:-none}"' EXIT
eval "$("$top/scripts/cups-test-server.sh" start)"
export REZORI_TEST_PG_REQUIRED=1

(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 -j"$(nproc)")
"$top/scripts/fuzz.sh" "${REZORI_FUZZ_SECONDS:-20}"
