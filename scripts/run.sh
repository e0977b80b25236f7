#!/usr/bin/env bash
# Builds Quillet! and runs it on $DISPLAY. Where there is no display, it runs the program on a
# private virtual display (Xvfb with openbox and a tray), saves a screenshot of it as
# build/quillet.png, closes it and says so.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target quillet

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec build/quillet
fi

echo "There is no display: running Quillet! on a private virtual display."
scripts/run-virtual-display.sh -- bash -c '
  build/quillet &
  program=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "^Quillet!$" | head -n 1)
  sleep 0.5
  import -window root build/quillet.png
  xdotool windowactivate --sync "$window" key Escape
  wait "$program"
'
echo "Saved a screenshot of the running program as build/quillet.png."
