#!/usr/bin/env bash
# Sets up, builds and starts the workstation on its embedded default: a new
# station folder (SQLite, test video source) unless one exists. Without a
# display it starts under Xvfb, writes a screenshot of the main window into
# the station folder, prints where it is and ends the workstation.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${REZORI_BUILD_DIR:-$top/build}

"$top/scripts/setup.sh"
"$top/scripts/build.sh" --target RezoriUS

station=${REZORI_HOME:-$HOME/.local/share/RezoriUS}
export REZORI_HOME=$station
program=$build/src/app/RezoriUS

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$program"
fi

screenshot=$station/screenshot.png
xvfb-run -a -s "-screen 0 1440x900x24" bash -c '
  openbox >/dev/null 2>&1 &
  "$1" &
  pid=$!
  for _ in $(seq 60); do
    if xwininfo -root -tree 2>/dev/null | grep -q "Rezori"; then break; fi
    kill -0 $pid 2>/dev/null || { wait $pid; exit 1; }
    sleep 0.5
  done
  sleep 5
  import -window root "$2"
  kill $pid
  wait $pid 2>/dev/null || true
' _ "$program" "$screenshot"
echo "截图已保存: $screenshot"
