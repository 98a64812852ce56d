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
"$top/scripts/build.sh" --target RezoriUS --target rezori-admin

station=${REZORI_HOME:-$HOME/.local/share/RezoriUS}
export REZORI_HOME=$station
program=$build/src/app/RezoriUS

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$program"
fi

# The first start creates the station folder; without a display nobody can
# answer its first-administrator and login windows, so the screenshot is
# taken on a scratch copy (scripts/screenshot.sh) and the station waits for
# its first real start.
"$build/src/tools/admin/rezori-admin" init-station --station "$station"
screenshot=$station/screenshot.png
rm -f "$screenshot"
"$top/scripts/screenshot.sh" "$program" "$station" "$screenshot" \
  || { echo "工作站没有正常启动，见日志 $station/drives/d/cslog/" >&2; exit 1; }
echo "截图已保存: $screenshot"
