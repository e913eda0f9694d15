#!/usr/bin/env bash
# Installs (as root) or names (otherwise) the Debian packages that a make target needs.
#   tools/deps.sh build|test|web
set -euo pipefail

build=(cmake ninja-build g++ pkg-config libgtest-dev libpng-dev libsdl2-dev unifont console-setup-linux xfonts-base zlib1g-dev)
test=("${build[@]}" xvfb xdotool tmux valgrind gcovr clang-format)
web=("${build[@]}" emscripten chromium nodejs npm)

case "${1:-build}" in
  build) wanted=("${build[@]}") ;;
  test) wanted=("${test[@]}") ;;
  web) wanted=("${web[@]}") ;;
  *) echo "usage: tools/deps.sh build|test|web" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  echo "Installing: ${missing[*]}"
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "zarn2 needs these Debian packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
