#!/usr/bin/env bash
# Runs a command on a fresh virtual X display: Xvfb at 96 DPI on a free display number,
# with the openbox window manager and the trayer system tray. DISPLAY is exported for the
# command; everything started here is stopped when it ends. The command's exit status is
# the script's.
#
#   scripts/run-virtual-display.sh [--no-window-manager] [--no-tray] [--size WxH] -- command [args...]
set -u

window_manager=1
tray=1
size=1024x768
while [ $# -gt 0 ]; do
  case "$1" in
    --no-window-manager) window_manager=0; shift ;;
    --no-tray) tray=0; shift ;;
    --size) size=$2; shift 2 ;;
    --) shift; break ;;
    -*) echo "run-virtual-display: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
if [ $# -eq 0 ]; then
  echo "usage: $0 [--no-window-manager] [--no-tray] [--size WxH] -- command [args...]" >&2
  exit 2
fi
command -v Xvfb >/dev/null || { echo "run-virtual-display: Xvfb is not installed" >&2; exit 127; }

work=$(mktemp -d "${TMPDIR:-/tmp}/virtual-display.XXXXXX") || exit 1
pids=()
cleanup() {
  local pid
  for ((index = ${#pids[@]} - 1; index >= 0; index--)); do
    pid=${pids[index]}
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# -displayfd picks a free display number and writes it once the server accepts clients.
# -noreset keeps the server (and its lock-key state) when the last client leaves.
mkfifo "$work/display"
exec 3<>"$work/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -dpi 96 -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
if ! read -r -t 15 -u 3 number; then
  echo "run-virtual-display: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
exec 3>&-
export DISPLAY=":$number"

if [ "$window_manager" = 1 ] && command -v openbox >/dev/null; then
  mkfifo "$work/openbox"
  exec 4<>"$work/openbox"
  openbox --sm-disable --startup "sh -c 'echo ready > \"$work/openbox\"'" >"$work/openbox.log" 2>&1 &
  pids+=($!)
  if ! read -r -t 15 -u 4 _; then
    echo "run-virtual-display: openbox did not start:" >&2
    cat "$work/openbox.log" >&2
    exit 1
  fi
  exec 4>&-
fi

# openbox runs its start-up command a moment before its event loop, and a window mapped in
# that moment is never managed. trayer's panel serves as the probe: it is started again
# until openbox has mapped it. Without a tray, a short pause covers the moment.
start_tray() {
  trayer --edge top --align right --widthtype request --height 24 --SetDockType true \
    --transparent false --tint 0xc0c0c0 >"$work/trayer.log" 2>&1 &
  pids+=($!)
}
if [ "$tray" = 1 ] && command -v trayer >/dev/null; then
  for attempt in 1 2 3; do
    start_tray
    if [ "$window_manager" = 0 ] || ! command -v xdotool >/dev/null ||
       timeout 3 xdotool search --sync --onlyvisible --class trayer >/dev/null 2>&1; then
      break
    fi
    kill "${pids[-1]}" 2>/dev/null && wait "${pids[-1]}" 2>/dev/null
    unset 'pids[-1]'
  done
elif [ "$window_manager" = 1 ]; then
  sleep 0.2
fi

"$@"
