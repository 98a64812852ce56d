#!/usr/bin/env bash
# Takes a screenshot of the workstation's main window without a display:
# under Xvfb, on a scratch copy of the station folder, it creates a demo
# administrator with a random password (known to nobody and thrown away with
# the copy), logs in, waits for the main window and writes the picture. The
# station folder itself is left as it was.
#
#   scripts/screenshot.sh PROGRAM STATION OUTPUT.png
set -euo pipefail
program=$1 station=$2 output=$3

scratch=$(mktemp -d /tmp/rezori-screenshot.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
cp -a "$station/." "$scratch/"
rm -rf "$scratch/run"
password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')

REZORI_HOME=$scratch xvfb-run -a -s "-screen 0 1440x900x24" bash -c '
  program=$1 output=$2 password=$3
  openbox >/dev/null 2>&1 &
  "$program" >/dev/null 2>&1 &
  pid=$!
  typed_admin= typed_login=
  for _ in $(seq 120); do
    kill -0 $pid 2>/dev/null || { wait $pid; exit 1; }
    if [[ -z "$typed_admin" ]] && window=$(xdotool search --name "创建系统管理员" 2>/dev/null | head -n 1) && [[ -n "$window" ]]; then
      xdotool windowactivate --sync "$window" 2>/dev/null || true
      xdotool type --delay 20 "1"; xdotool key Tab; xdotool type --delay 20 "zhuren"; xdotool key Tab
      xdotool type --delay 20 "$password"; xdotool key Tab; xdotool type --delay 20 "$password"; xdotool key Return
      typed_admin=1
    elif [[ -z "$typed_login" ]] && window=$(xdotool search --name "用户登录" 2>/dev/null | head -n 1) && [[ -n "$window" ]]; then
      sleep 0.5
      xdotool windowactivate --sync "$window" 2>/dev/null || true
      xdotool type --delay 20 "$password"; xdotool key Return
      typed_login=1
    elif xwininfo -root -tree 2>/dev/null | grep "RezoriUS" | grep -Eq " (8|9|[0-9]{2})[0-9]{2}x[0-9]+\+"; then
      sleep 6
      import -window root "$output"
      kill $pid
      wait $pid 2>/dev/null || true
      exit 0
    fi
    sleep 0.5
  done
  echo "主窗口没有出现" >&2
  kill $pid
  exit 1
' _ "$program" "$output" "$password"
