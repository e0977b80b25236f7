#!/usr/bin/env bash
# Installs from Debian whatever the build, the tests, the end-to-end tests and the package's
# checks need and the machine lacks. Runs as root (or through sudo); does nothing when
# everything is there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  clang libclang-rt-14-dev
  libgtest-dev googletest libgmock-dev libbenchmark-dev
  libcairo2-dev libpango1.0-dev libglib2.0-dev librsvg2-dev fonts-liberation2 shared-mime-info
  libx11-dev libxtst-dev
  xvfb openbox trayer xdotool x11-utils imagemagick dbus-daemon
  desktop-file-utils appstream man-db librsvg2-bin dpkg-dev lintian python3-xdg hicolor-icon-theme
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
