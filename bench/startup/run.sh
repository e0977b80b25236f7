#!/usr/bin/env bash
# Start-up and idle memory: Quillet! against two small hotkey daemons, sxhkd and xbindkeys.
#
#   bench/startup/run.sh [BUILD-DIR] [ROUNDS]     (defaults: build 6)
#
# On a private Xvfb with openbox, each program is started with the same generated bindings
# (100, then 311 unique combinations) and grab_probe takes the time from its start to the
# moment it holds every grab (another client's grab of each combination fails) and, for
# Quillet!, to its window being mapped. After a second at rest, the resident (RSS) and
# proportional (PSS) memory of each is read from /proc/PID/smaps_rollup. Prints the medians
# over the rounds and Quillet!'s ratios to each daemon. Last, Quillet! alone with 10,000
# hotkeys in its file: the time to its window being mapped. For reference, the idle memory of
# text_window: a bare window of the main window's size with one line drawn by pangocairo, what
# any window drawn with this text stack costs.
# Build first: cmake --build BUILD-DIR --target quillet grab_probe text_window
# Needs Xvfb, openbox, sxhkd and xbindkeys (apt-get install xvfb openbox sxhkd xbindkeys).
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
rounds=${2:-6}
for program in quillet bench/grab_probe bench/text_window; do
  [ -x "$build/$program" ] || { echo "missing $build/$program: build quillet, grab_probe and text_window" >&2; exit 1; }
done
missing=()
for tool in Xvfb openbox sxhkd xbindkeys; do command -v "$tool" >/dev/null || missing+=("$tool"); done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "installing: ${missing[*]}" >&2
  packages=("${missing[@]/Xvfb/xvfb}")
  apt-get install -y -qq "${packages[@]}" >/dev/null
fi

work=$(mktemp -d)
pids=()
cleanup() {
  # A program that has already ended must not stop the clean-up (set -e).
  if [ -n "${pid:-}" ]; then kill "$pid" 2>/dev/null || true; fi
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset >/dev/null 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")"
# No key bindings: openbox's own (Alt+F4 and others) would take combinations from the list.
cat > "$work/openbox.xml" <<'XML'
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc"><keyboard></keyboard></openbox_config>
XML
HOME="$work" openbox --sm-disable --config-file "$work/openbox.xml" >/dev/null 2>&1 &
pids+=($!)
sleep 1

# The combinations, in one order for all: letters and digits under seven modifier sets,
# then F1-F12 under five (Ctrl+Alt+F-key is the server's terminal switch).
# Each line: modifier letters, keysym, virtual-key code.
combinations() {
  local modifiers key
  for modifiers in CAS CS AS CA C A S; do
    for key in {a..z} {0..9}; do
      printf '%s %s %d\n' "$modifiers" "$key" "$(printf '%d' "'${key^^}")"
    done
  done
  for modifiers in S C A CS AS; do
    for key in $(seq 1 12); do printf '%s F%d %d\n' "$modifiers" "$key" $((111 + key)); done
  done
}

hotkey_flags() {  # modifier letters to the hotkey control's flags
  local flags=0
  [[ $1 == *S* ]] && flags=$((flags | 1))
  [[ $1 == *C* ]] && flags=$((flags | 2))
  [[ $1 == *A* ]] && flags=$((flags | 4))
  echo "$flags"
}

# Writes the bindings of the first $1 combinations for every program into $2.
write_bindings() {
  local count=$1 folder=$2 index=0 modifiers key code words
  mkdir -p "$folder/config/Orvantic"
  combinations > "$folder/all-combinations"
  head -n "$count" "$folder/all-combinations" > "$folder/combinations"
  : > "$folder/sxhkdrc"
  : > "$folder/xbindkeysrc"
  local ini="$folder/config/Orvantic/Quillet.ini" sections="$folder/sections"
  echo "[Hotkeys]" > "$ini"
  : > "$sections"
  while read -r modifiers key code; do
    index=$((index + 1))
    local value=$(( ($(hotkey_flags "$modifiers") << 16) + code ))
    echo "$index=$value" >> "$ini"
    printf '[%d]\nName=Hotkey %d\nTarget=/bin/true\n' "$value" "$index" >> "$sections"
    words=()
    [[ $modifiers == *C* ]] && words+=(ctrl)
    [[ $modifiers == *A* ]] && words+=(alt)
    [[ $modifiers == *S* ]] && words+=(shift)
    words+=("$key")
    (IFS=+; echo "${words[*]}" | sed 's/+/ + /g') >> "$folder/sxhkdrc"
    printf '    /bin/true\n' >> "$folder/sxhkdrc"
    words=()
    [[ $modifiers == *C* ]] && words+=(Control)
    [[ $modifiers == *A* ]] && words+=(Alt)
    [[ $modifiers == *S* ]] && words+=(Shift)
    words+=("$key")
    printf '"/bin/true"\n    %s\n' "$(IFS=+; echo "${words[*]}")" >> "$folder/xbindkeysrc"
  done < "$folder/combinations"
  cat "$sections" >> "$ini"
}

# Starts one program under the probe and waits for its figures; sets probe_pid, pid, held, mapped.
start_probed() {
  local folder=$1
  shift
  rm -f "$work/probe"
  XDG_CONFIG_HOME="$folder/config" HOME="$folder" "$build/bench/grab_probe" "$folder/combinations" 10000 \
    "$work/probe" "$@" &
  probe_pid=$!
  while [ ! -s "$work/probe" ]; do sleep 0.05; done
  pid=$(awk '/^pid/ {print $2}' "$work/probe")
  held=$(awk '/^held/ {print $2}' "$work/probe")
  mapped=$(awk '/^mapped/ {print $2}' "$work/probe")
}

stop_probed() {
  kill "$pid"
  wait "$probe_pid"
}

# Runs one program; appends "<name> <count> <held us> <mapped us> <rss kB> <pss kB>".
measure() {
  local name=$1 count=$2 folder=$3
  shift 3
  start_probed "$folder" "$@"
  sleep 1
  local rss pss
  rss=$(awk '/^Rss:/ {print $2}' "/proc/$pid/smaps_rollup")
  pss=$(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup")
  stop_probed
  echo "$name $count $held $mapped $rss $pss" >> "$work/results"
}

: > "$work/results"
for count in 100 311; do
  folder="$work/bindings-$count"
  write_bindings "$count" "$folder"
  for round in $(seq "$rounds"); do
    # A different order each round, so that none of the three always goes first.
    for program in quillet sxhkd xbindkeys quillet sxhkd xbindkeys; do echo "$program"; done |
      tail -n +$(( (round % 3) + 1 )) | head -n 3 > "$work/order"
    while read -r program; do
      rm -rf "$folder/config/Orvantic/Quillet!.conf"
      case $program in
        quillet) measure Quillet! "$count" "$folder" "$build/quillet" ;;
        sxhkd) measure sxhkd "$count" "$folder" "$(command -v sxhkd)" -c "$folder/sxhkdrc" ;;
        xbindkeys) measure xbindkeys "$count" "$folder" "$(command -v xbindkeys)" -n -f "$folder/xbindkeysrc" ;;
      esac
    done < "$work/order"
  done
done

# The bare text window, as many rounds: started, drawn, a second at rest, read like the others.
for round in $(seq "$rounds"); do
  rm -f "$work/drawn"
  "$build/bench/text_window" "$work/drawn" &
  pid=$!
  while [ ! -s "$work/drawn" ]; do sleep 0.05; done
  sleep 1
  rss=$(awk '/^Rss:/ {print $2}' "/proc/$pid/smaps_rollup")
  pss=$(awk '/^Pss:/ {print $2}' "/proc/$pid/smaps_rollup")
  kill "$pid"
  wait "$pid" || true
  echo "text_window 0 none none $rss $pss" >> "$work/results"
done
pid=

median() {  # median of column $3 for program $1 and count $2
  awk -v name="$1" -v count="$2" -v column="$3" '$1 == name && $2 == count && $column != "none" { print $column }' \
    "$work/results" | sort -n |
    awk '{ v[NR] = $1 } END { if (NR == 0) { print "none" } else { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 } }'
}

echo "start-up and idle memory, median of $rounds rounds (Xvfb + openbox)"
for count in 100 311; do
  echo "$count hotkeys:"
  printf '  %-10s %18s %14s %10s %10s\n' program "every grab held" "window mapped" "RSS" "PSS"
  for name in Quillet! sxhkd xbindkeys; do
    held=$(median "$name" "$count" 3)
    mapped=$(median "$name" "$count" 4)
    [ "$mapped" = none ] && mapped=- || mapped=$(awk -v m="$mapped" 'BEGIN { printf "%.1f ms", m / 1000 }')
    printf '  %-10s %15.1f ms %14s %7.1f MB %7.1f MB\n' "$name" "$(awk -v h="$held" 'BEGIN { print h / 1000 }')" \
      "$mapped" "$(awk -v r="$(median "$name" "$count" 5)" 'BEGIN { print r / 1024 }')" \
      "$(awk -v p="$(median "$name" "$count" 6)" 'BEGIN { print p / 1024 }')"
  done
  for other in sxhkd xbindkeys; do
    awk -v other="$other" -v h1="$(median Quillet! "$count" 3)" -v h2="$(median "$other" "$count" 3)" \
      -v r1="$(median Quillet! "$count" 5)" -v r2="$(median "$other" "$count" 5)" \
      -v p1="$(median Quillet! "$count" 6)" -v p2="$(median "$other" "$count" 6)" \
      'BEGIN { printf "  Quillet! / %-9s grabs %.2f x   RSS %.2f x   PSS %.2f x\n", other, h1 / h2, r1 / r2, p1 / p2 }'
  done
done
awk -v r="$(median text_window 0 5)" -v p="$(median text_window 0 6)" \
  'BEGIN { printf "a bare pangocairo window: RSS %.1f MB PSS %.1f MB\n", r / 1024, p / 1024 }'

# 10,000 hotkeys: the 311 combinations again and again; every repeat is refused with an
# error box, which does not matter here: only the time to the window matters.
folder="$work/bindings-10000"
mkdir -p "$folder/config/Orvantic"
write_bindings 311 "$folder"
{
  echo "[Hotkeys]"
  awk -F= '/^[0-9]+=/ { v[n++] = $2 } END { for (i = 0; i < 10000; ++i) print i + 1 "=" v[i % n] }' \
    "$folder/config/Orvantic/Quillet.ini"
  cat "$folder/sections"
} > "$folder/Quillet.ini.new"
mv "$folder/Quillet.ini.new" "$folder/config/Orvantic/Quillet.ini"
: > "$work/mapped"
for round in $(seq "$rounds"); do
  start_probed "$folder" "$build/quillet"
  echo "$mapped" >> "$work/mapped"
  stop_probed
done
sort -n "$work/mapped" | awk '{ v[NR] = $1 } END { printf "10,000 hotkeys in the file: window mapped %.1f ms (median)\n", ((NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) / 1000 }'
