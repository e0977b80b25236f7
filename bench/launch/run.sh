#!/usr/bin/env bash
# Key press to running program: Quillet! against the least a hotkey program can do.
#
#   bench/launch/run.sh [BUILD-DIR] [ROUNDS] [PRESSES]     (defaults: build 3 50)
#
# On a private Xvfb (no window manager), Quillet! runs with 100 hotkeys, F9 among them, whose
# target is launch_stamp; minimal_grab_exec grabs F10 and forks and executes the same
# launch_stamp. launch_driver presses F9 and F10 in turn with XTest and takes, for each press,
# the time from just before the press to the stamp the launched program wrote at its start.
# Prints the median and 95th percentile of both, their ratios, and the resident memory of
# both programs at rest. Build first: cmake --build BUILD-DIR --target quillet benchmarks
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
rounds=${2:-3}
presses=${3:-50}
for program in quillet bench/launch_stamp bench/minimal_grab_exec bench/launch_driver; do
  [ -x "$build/$program" ] || { echo "missing $build/$program: build quillet and benchmarks" >&2; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"

# 100 hotkeys: F9 launches the stamp; the others are there to be held.
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/Orvantic"
{
  values=(120)
  for modifiers in 458752 196608 327680; do            # Ctrl+Alt+Shift, Ctrl+Shift, Alt+Shift
    for key in $(seq 65 90); do values+=($((modifiers + key))); done
  done
  for key in $(seq 48 57) $(seq 112 122); do values+=($((458752 + key))); done   # digits, F1-F11
  echo "[Hotkeys]"
  for index in "${!values[@]}"; do echo "$((index + 1))=${values[$index]}"; done
  echo "[120]"
  echo "Name=Stamp"
  echo "Target=$build/bench/launch_stamp"
  echo "Parameters=$work/quillet.stamps"
  for value in "${values[@]:1}"; do printf '[%s]\nName=Held %s\nTarget=/bin/true\n' "$value" "$value"; done
} > "$XDG_CONFIG_HOME/Orvantic/Quillet.ini"
count=$(grep -c '^[0-9]*=' "$XDG_CONFIG_HOME/Orvantic/Quillet.ini")

"$build/quillet" > "$work/quillet.log" 2>&1 &
quillet=$!
pids+=($quillet)
"$build/bench/minimal_grab_exec" F10 "$build/bench/launch_stamp" "$work/minimal.stamps" > "$work/minimal.log" &
minimal=$!
pids+=($minimal)
xdotool search --sync --name '^Quillet!$' >/dev/null
for _ in $(seq 100); do grep -q ready "$work/minimal.log" && break; sleep 0.05; done
sleep 1

rss() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
quillet_rss=$(rss "$quillet")
minimal_rss=$(rss "$minimal")

: > "$work/results"
for round in $(seq "$rounds"); do
  rm -f "$work/quillet.stamps" "$work/minimal.stamps"
  "$build/bench/launch_driver" "$presses" F9 "$work/quillet.stamps" F10 "$work/minimal.stamps" >> "$work/results"
done

statistics() {  # median and 95th percentile of the microseconds of one side
  grep "^$1 " "$work/results" | cut -d' ' -f2 | sort -n |
    awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
                               p = v[int(NR * 0.95 + 0.999)]; printf "%d %d %d", m, p, NR }'
}
read -r q_median q_p95 q_count <<< "$(statistics A)"
read -r m_median m_p95 m_count <<< "$(statistics B)"
echo "key press to running program, $rounds rounds of $presses presses each"
printf '  %-26s median %6d us   p95 %6d us   (%d presses, %d hotkeys held)\n' "Quillet!" "$q_median" "$q_p95" "$q_count" "$count"
printf '  %-26s median %6d us   p95 %6d us   (%d presses)\n' "minimal grab + fork/exec" "$m_median" "$m_p95" "$m_count"
awk -v a="$q_median" -v b="$m_median" -v c="$q_p95" -v d="$m_p95" \
  'BEGIN { printf "  ratio                      median %.2f x      p95 %.2f x\n", a / b, c / d }'
echo "resident memory at rest: Quillet! ${quillet_rss} kB with $count hotkeys, minimal ${minimal_rss} kB"
