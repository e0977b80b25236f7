#!/usr/bin/env bash
# The installation's data files pass their own format's checks: the desktop and autostart
# entries, the AppStream metainfo, the manual page (no groff warnings), the icons (each PNG
# its folder's size, the SVG the same picture as the 32-pixel PNG), and every file that names
# the version names the project's.
#   validate_data.sh <dist source folder> <dist build folder> <project version>
set -uo pipefail
source_folder=$1
build_folder=$2
version=$3
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

require() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/install-deps.sh)" >&2; exit 1; }
  done
}
require desktop-file-validate appstreamcli man rsvg-convert identify compare

# desktop-file-validate exits 0 on warnings and hints; any output at all is a fault.
for entry in quillet.desktop quillet-autostart.desktop; do
  output=$(desktop-file-validate "$source_folder/$entry" 2>&1) && [ -z "$output" ] ||
    fail "desktop-file-validate $entry: $output"
done

output=$(appstreamcli validate --no-net "$source_folder/com.orvantic.Quillet.metainfo.xml" 2>&1) ||
  fail "appstreamcli validate: $output"

output=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
         man --warnings -E UTF-8 -l -Tutf8 -Z "$build_folder/quillet.1" 2>&1 >/dev/null)
[ -z "$output" ] || fail "man --warnings quillet.1: $output"

theme=$build_folder/icons/hicolor
for png in "$theme"/*x*/apps/quillet.png; do
  folder_size=$(basename "$(dirname "$(dirname "$png")")")
  image_size=$(identify -format '%wx%h' "$png")
  [ "$image_size" = "$folder_size" ] || fail "$png is $image_size"
done
# The SVG is painted at the 32-pixel design, so rendered at 32 it matches that PNG but for
# antialiasing; a different picture or scale differs in hundreds of pixels.
rendered=$(mktemp --suffix=.png)
trap 'rm -f "$rendered"' EXIT
rsvg-convert -w 32 -h 32 -o "$rendered" "$theme/scalable/apps/quillet.svg" || fail "rsvg-convert failed"
differing=$(compare -metric AE -fuzz 10% "$rendered" "$theme/32x32/apps/quillet.png" null: 2>&1)
[ "${differing%%.*}" -le 24 ] 2>/dev/null || fail "the SVG rendered at 32 differs from the 32-pixel icon in $differing pixels"

release=$(grep -o '<release version="[^"]*"' "$source_folder/com.orvantic.Quillet.metainfo.xml" | head -n 1 | cut -d'"' -f2)
[ "$release" = "$version" ] || fail "the metainfo's newest release is $release, the project's version $version"
changelog=$(head -n 1 "$source_folder/changelog" | sed -n 's/^quillet (\([^)]*\)).*/\1/p')
[ "$changelog" = "$version" ] || fail "the changelog's newest entry is $changelog, the project's version $version"
grep -q "\"Quillet! $version\"" "$build_folder/quillet.1" || fail "the manual page does not name version $version"

[ "$failures" -eq 0 ]
