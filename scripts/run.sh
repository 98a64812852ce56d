#!/usr/bin/env bash
# Sets up, builds and starts the workstation on its embedded default: a new
# station folder (SQLite, test video source) unless one exists. Without a
# display it starts under Xvfb, writes a screenshot of the main window into
# the station folder, prints where it is and ends the workstation.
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
"$top/scripts/build.sh" --target RezoriUS

station=${REZORI_HOME:-$HOME/.local/share/RezoriUS}
export REZORI_HOME=$station
program=$build/src/app/RezoriUS

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$program"
fi

screenshot=$station/screenshot.png
rm -f "$screenshot"
# The main window is the workstation's only wide window; a start-up message box is small.
xvfb-run -a -s "-screen 0 1440x900x24" bash -c '
  openbox >/dev/null 2>&1 &
  "$1" &
  pid=$!
  shown=
  for _ in $(seq 120); do
    kill -0 $pid 2>/dev/null || { wait $pid; exit 1; }
    if xwininfo -root -tree 2>/dev/null | grep "RezoriUS" | grep -Eq " (8|9|[0-9]{2})[0-9]{2}x[0-9]+\+"; then shown=1; break; fi
    sleep 0.5
  done
  [[ -n "$shown" ]] || { echo "主窗口没有出现" >&2; kill $pid; exit 1; }
  sleep 5
  import -window root "$2"
  kill -0 $pid 2>/dev/null || { wait $pid; exit 1; }
  kill $pid
  wait $pid 2>/dev/null || true
' _ "$program" "$screenshot" || { echo "工作站没有正常启动，见日志 $station/drives/d/cslog/" >&2; exit 1; }
echo "截图已保存: $screenshot"
