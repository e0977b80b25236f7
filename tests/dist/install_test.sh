#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR with the prefix /usr and compares the files with
# the expected list; with another prefix, the autostart entry stays under that prefix.
#   install_test.sh <build folder> <expected file list>
set -euo pipefail
build=$1
expected=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

DESTDIR="$work/usr-prefix" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; exit 1; }
(cd "$work/usr-prefix" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort) >"$work/installed.txt"
if ! diff -u "$expected" "$work/installed.txt"; then
  echo "FAIL: the installed files differ from $expected (- expected, + installed)" >&2
  exit 1
fi
[ -x "$work/usr-prefix/usr/bin/quillet" ] || { echo "FAIL: usr/bin/quillet is not executable" >&2; exit 1; }

DESTDIR="$work/local-prefix" cmake --install "$build" --prefix /usr/local >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; exit 1; }
[ -f "$work/local-prefix/usr/local/etc/xdg/autostart/quillet.desktop" ] && [ ! -e "$work/local-prefix/etc" ] ||
  { echo "FAIL: with the prefix /usr/local the autostart entry is not in usr/local/etc/xdg/autostart" >&2; exit 1; }
