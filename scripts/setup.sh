#!/usr/bin/env bash
# Installs the Debian 12 packages the workstation, its tests and its
# benchmarks need. Idempotent: installs only what is missing.
set -euo pipefail

packages=(
  # build
  cmake ninja-build ccache g++ lld pkg-config
  # Qt and the database drivers
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  libqt6sql6-sqlite libqt6sql6-psql libqt6sql6-odbc tdsodbc
  # libraries
  libpugixml-dev libx11-dev libxcb1-dev libsodium-dev
  # live video: GStreamer with its V4L2 source, conversion, deinterlacing and
  # text overlays; v4l2-ctl for looking at a card's inputs and controls
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-plugins-bad gstreamer1.0-libav gstreamer1.0-x v4l-utils
  # still capture: the foot switch's serial port, the ALSA player of the capture beep; libjpeg-turbo as the
  # capture benchmark's yardstick
  qt6-serialport-dev alsa-utils libturbojpeg0-dev
  # running on a desktop or under Xvfb
  fonts-noto-cjk fcitx5 fcitx5-chinese-addons fcitx5-frontend-qt6 xvfb xauth x11-utils imagemagick openbox xdotool
  # tests, fuzzers, benchmarks: a throw-away PostgreSQL server and the engines' own clients
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev postgresql sqlite3 python3
  # LibreOffice as an outside reader of the RTF the report editors write
  libreoffice-writer-nogui
  # report layouts: zlib for gzip layouts; poppler reads the printed PDFs back in the tests
  zlib1g-dev poppler-utils
  # the preview's TIFF export
  qt6-image-formats-plugins
  # the case search's spreadsheet export; unzip reads the written workbooks back in the tests
  libxlsxwriter-dev unzip
  # printing: libcups asks CUPS whether a queue takes jobs and whether a job came out; the tests run a
  # private CUPS scheduler
  libcups2-dev cups
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
  echo "setup: all packages present"
  exit 0
fi

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "setup: run as root or install sudo" >&2; exit 1; }
  as_root=(sudo)
fi

echo "setup: installing ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
