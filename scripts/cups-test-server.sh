#!/usr/bin/env bash
# A throw-away CUPS scheduler for the printing tests: its own configuration,
# spool and logs in a temporary folder, reached only through a socket there,
# with one raw queue "rezori" that prints into /dev/null. Nothing of the
# station's own CUPS is touched.
#
#   eval "$(scripts/cups-test-server.sh start)"   # exports REZORI_TEST_CUPS_*
#   scripts/cups-test-server.sh stop "$REZORI_TEST_CUPS_DIR"
set -euo pipefail

cupsd=/usr/sbin/cupsd

start() {
  [[ -x "$cupsd" ]] || { echo "cups-test-server: cupsd is not installed" >&2; exit 1; }
  local dir
  dir=$(mktemp -d /tmp/rezori-cups.XXXXXX)
  chmod 755 "$dir"
  mkdir -p "$dir"/{spool,state,cache,log,ppd,ssl}
  mkdir -m 1777 "$dir/tmp"
  cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/tmp
StateDir $dir/state
CacheDir $dir/cache
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
FileDevice Yes
SystemGroup $(id -gn)
CONF
  # Only the socket in the folder: no network port, no browsing, and every
  # operation open to the tests.
  cat >"$dir/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel warn
Browsing No
WebInterface No
PreserveJobHistory Yes
DefaultPolicy open
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy open>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  "$cupsd" -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$dir/cupsd.pid"
  for _ in $(seq 50); do
    CUPS_SERVER="$dir/cups.sock" lpstat -r >/dev/null 2>&1 && break
    sleep 0.1
  done
  CUPS_SERVER="$dir/cups.sock" lpadmin -p rezori -E -v file:///dev/null >/dev/null 2>&1 \
    || { cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null; stop "$dir"; exit 1; }
  cat <<VARS
export REZORI_TEST_CUPS_DIR='$dir'
export REZORI_TEST_CUPS_SERVER='$dir/cups.sock'
VARS
}

stop() {
  local dir=${1:?folder of the server}
  [[ "$dir" == /tmp/rezori-cups.* && -d "$dir" ]] || exit 0
  if [[ -f "$dir/cupsd.pid" ]]; then
    kill "$(cat "$dir/cupsd.pid")" 2>/dev/null || true
    sleep 0.2
  fi
  rm -rf "$dir"
}

case "${1:-}" in
  start) start ;;
  stop) stop "${2:-}" ;;
  *) echo "usage: $0 start | stop FOLDER" >&2; exit 2 ;;
esac
