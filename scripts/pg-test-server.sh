#!/usr/bin/env bash
# A throw-away PostgreSQL 15 server for the tests: a new cluster in a
# temporary folder, listening on 127.0.0.1 on a free port, with password
# authentication for TCP connections.
#
#   eval "$(scripts/pg-test-server.sh start)"   # exports REZORI_TEST_PG_*
#   scripts/pg-test-server.sh stop "$REZORI_TEST_PG_DIR"
set -euo pipefail

bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
user=rezori
password=rezori-test-password

as_owner() {
  if [[ $(id -u) -eq 0 ]]; then runuser -u postgres -- "$@"; else "$@"; fi
}

start() {
  [[ -x "$bin/initdb" ]] || { echo "pg-test-server: PostgreSQL is not installed" >&2; exit 1; }
  local dir port
  dir=$(mktemp -d /tmp/rezori-pg.XXXXXX)
  chmod 755 "$dir"
  [[ $(id -u) -eq 0 ]] && chown postgres: "$dir"
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  as_owner bash -c "umask 077; printf '%s\n' '$password' > '$dir/pwfile'"
  as_owner "$bin/initdb" -D "$dir/data" -U "$user" --pwfile="$dir/pwfile" -E UTF8 --locale=C.UTF-8 \
    --auth-local=trust --auth-host=scram-sha-256 >"$dir/initdb.log" 2>&1 \
    || { cat "$dir/initdb.log" >&2; exit 1; }
  as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
    -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off -c full_page_writes=off" \
    start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
  cat <<VARS
export REZORI_TEST_PG_DIR='$dir'
export REZORI_TEST_PG_HOST=127.0.0.1
export REZORI_TEST_PG_PORT=$port
export REZORI_TEST_PG_USER=$user
export REZORI_TEST_PG_PASSWORD='$password'
VARS
}

stop() {
  local dir=${1:?folder of the server}
  [[ "$dir" == /tmp/rezori-pg.* && -d "$dir" ]] || exit 0
  as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}

case "${1:-}" in
  start) start ;;
  stop) stop "${2:-}" ;;
  *) echo "usage: $0 start | stop FOLDER" >&2; exit 2 ;;
esac
