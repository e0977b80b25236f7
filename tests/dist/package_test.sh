#!/usr/bin/env bash
# Builds the Debian package from the build folder, checks it with lintian (no errors) and its
# control fields, unpacks it into a scratch root and runs the installed program there on a
# virtual display (run_installed.sh).
#   package_test.sh <build folder> <source root> <expected file list>
set -euo pipefail
build=$1
source_root=$2
expected=$3

for tool in cpack lintian dpkg-deb dpkg-shlibdeps Xvfb xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/install-deps.sh)" >&2; exit 1; }
done
/usr/bin/python3 -c 'import xdg.IconTheme' 2>/dev/null || { echo "FAIL: python3-xdg is not installed (scripts/install-deps.sh)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; echo "FAIL: cpack -G DEB" >&2; exit 1; }
packages=("$work"/package/quillet_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] || { echo "FAIL: cpack made no quillet_*.deb" >&2; exit 1; }
package=${packages[0]}
echo "Built $(basename "$package")"

# Warnings and notes are shown; an error fails.
lintian --fail-on error --tag-display-limit 0 "$package" || { echo "FAIL: lintian reports errors" >&2; exit 1; }

depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
for library in libc6 libx11-6 libcairo2 libpango-1.0-0 libglib2.0-0 fonts-liberation2; do
  [[ $depends == *"$library"* ]] || { echo "FAIL: Depends lacks $library" >&2; exit 1; }
done
[ "$(dpkg-deb -f "$package" Description | wc -l)" -gt 3 ] || { echo "FAIL: the description has no long part" >&2; exit 1; }

dpkg -x "$package" "$work/root"
(cd "$work/root" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort) >"$work/unpacked.txt"
diff -u "$expected" "$work/unpacked.txt" || { echo "FAIL: the package's files differ from $expected" >&2; exit 1; }

"$source_root/scripts/run-virtual-display.sh" -- "$source_root/tests/dist/run_installed.sh" "$work/root"
