#!/usr/bin/env bash
# On $DISPLAY, runs the program installed under a scratch root as the menu would: the desktop
# entry's Exec on a PATH that finds the installed binary. Its window must appear with the
# WM_CLASS that the entry's StartupWMClass names, the entry's Icon must be found by name in
# the hicolor theme of the scratch root, and on SIGTERM (the end of the session) it must
# end with status 0.
#   run_installed.sh <scratch root>
set -euo pipefail
root=$1
entry=$root/usr/share/applications/quillet.desktop
value() { sed -n "s/^$1=//p" "$entry" | head -n 1; }
command_line=$(value Exec)
icon=$(value Icon)
window_class=$(value StartupWMClass)

config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
export XDG_CONFIG_HOME=$config
export XDG_DATA_DIRS=$root/usr/share:/usr/share
export PATH=$root/usr/bin:$PATH

[ "$(command -v "${command_line%% *}")" = "$root/usr/bin/quillet" ] ||
  { echo "FAIL: Exec=$command_line does not run the installed binary" >&2; exit 1; }
# The entry's Exec holds no field codes, so it runs as words.
read -r -a words <<<"$command_line"
"${words[@]}" &
program=$!

window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quillet!$' | head -n 1) || true
if [ -z "$window" ]; then
  kill "$program" 2>/dev/null
  echo "FAIL: the installed program's window did not appear" >&2
  exit 1
fi
echo "The window appeared: $(xprop -id "$window" WM_CLASS)"
# WM_CLASS = "instance", "class": launchers match StartupWMClass against the class.
actual_class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p')
if [ "$actual_class" != "$window_class" ]; then
  kill "$program" 2>/dev/null
  echo "FAIL: the window's class is '$actual_class', StartupWMClass '$window_class'" >&2
  exit 1
fi

for size in 16 48 256 512; do
  found=$(/usr/bin/python3 -c 'import sys, xdg.IconTheme; print(xdg.IconTheme.getIconPath(sys.argv[1], int(sys.argv[2]), "hicolor") or "")' "$icon" "$size")
  case $found in
    "$root"/usr/share/icons/hicolor/*) echo "Icon $icon at $size: ${found#"$root"}" ;;
    *) kill "$program" 2>/dev/null
       echo "FAIL: icon $icon at $size is not found in the installed hicolor theme (found '$found')" >&2
       exit 1 ;;
  esac
done

kill -TERM "$program"
status=0
wait "$program" || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: on SIGTERM the program ended with status $status" >&2; exit 1; }
echo "The installed program ran and ended with status 0."
