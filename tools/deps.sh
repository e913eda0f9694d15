#!/usr/bin/env bash
# Installs (as root) or names (otherwise) the Debian packages that a make target needs.
#   tools/deps.sh play|build|test|web|deb|format|clang
set -euo pipefail

# What the game alone is built with. gettext: msgfmt compiles the language catalogues.
play=(make cmake ninja-build g++ pkg-config libpng-dev libsdl2-dev unifont console-setup-linux xfonts-base zlib1g-dev gettext)
# The test build: the tests (the lines are extracted with xgettext) and the benchmarks, which type
# into the window through XTEST.
build=("${play[@]}" libgtest-dev libxtst-dev)
# format-check takes its list of files from git (as the package does).
format=(make git clang-format)
test=("${build[@]}" xvfb xdotool x11-utils openbox tmux valgrind gcovr clang-format)
web=("${build[@]}" emscripten chromium nodejs npm)

# The tests play the web page in Chromium too.
test+=("${web[@]:${#build[@]}}")
# The Debian package: built by the Debian tools, checked by lintian, desktop-file-validate and
# appstreamcli, its manual read by man; `make test` builds and installs it.
deb=("${build[@]}" git build-essential dpkg-dev debhelper fakeroot lintian desktop-file-utils appstream man-db emscripten nodejs)
test+=("${deb[@]:${#build[@]}}")
# The second compiler and its static checks: clang builds and tests the same, clang-tidy reads it.
clang=("${build[@]}" clang clang-tidy)
test+=("${clang[@]:${#build[@]}}")

case "${1:-build}" in
  play) wanted=("${play[@]}") ;;
  build) wanted=("${build[@]}") ;;
  test) wanted=("${test[@]}") ;;
  web) wanted=("${web[@]}") ;;
  deb) wanted=("${deb[@]}") ;;
  format) wanted=("${format[@]}") ;;
  clang) wanted=("${clang[@]}") ;;
  *) echo "usage: tools/deps.sh play|build|test|web|deb|format|clang" >&2; exit 2 ;;
esac

# Installed, or installed with its triggers still to run (triggers-pending, triggers-awaited:
# another apt-get is at work), which is installed all the same.
installed() {
  case "$(dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null)" in
    ?[itW]*) return 0 ;;
    *) return 1 ;;
  esac
}

missing=()
for p in "${wanted[@]}"; do
  # Some Node.js builds bring their own npm, which the Debian package would clash with.
  [ "$p" = npm ] && command -v npm >/dev/null && continue
  installed "$p" || missing+=("$p")
done

# Runs the apt-get command "$@". While another package manager holds its lock, waits for it (ten
# minutes at most), saying once what it waits for, instead of failing.
LOCK_PATIENCE=600
LOCKED='Could not get lock|Unable to acquire the dpkg frontend lock|Unable to lock'
apt_get() {
  local waited=0 status err
  err=$(mktemp)
  while :; do
    status=0
    "$@" >/dev/null 2>"$err" || status=$?
    if [ "$status" -eq 0 ] || ! grep -Eq "$LOCKED" "$err"; then
      cat "$err" >&2
      rm -f "$err"
      return "$status"
    fi
    if [ "$waited" -eq 0 ]; then
      echo "zarn2: waiting for the package manager: $(grep -Em1 "$LOCKED" "$err" | sed 's/^E: //')" >&2
    elif [ "$waited" -ge "$LOCK_PATIENCE" ]; then
      echo "zarn2: the package manager was still busy after $((LOCK_PATIENCE / 60)) minutes" >&2
      rm -f "$err"
      return 1
    fi
    sleep 5
    waited=$((waited + 5))
  done
}

# The page's browser test drives Chromium with playwright-core, pinned in its lockfile to a
# release that runs on Debian 12's own Node.js 18.
install_node_modules() {
  case "${1:-build}" in web|test) ;; *) return 0 ;; esac
  local major dir want have
  major="$(node -p 'process.versions.node.split(".")[0]' 2>/dev/null || echo 0)"
  if [ "$major" -lt 18 ]; then
    echo "zarn2: the web page's tests need Node.js 18 or newer, found $(node --version 2>/dev/null || echo none); install Debian's: apt-get install nodejs" >&2
    exit 1
  fi
  dir="$(dirname "$0")/../web/test"
  want="$(node -p 'require(require("path").resolve(process.argv[1])).packages["node_modules/playwright-core"].version' "$dir/package-lock.json")"
  have="$(node -p 'require(require("path").resolve(process.argv[1])).version' "$dir/node_modules/playwright-core/package.json" 2>/dev/null || true)"
  [ "$want" = "$have" ] && return 0
  echo "Installing playwright-core $want (npm ci in web/test)"
  # Only npm's errors, but those in full.
  if ! npm ci --prefix "$dir" --no-audit --no-fund --loglevel=error; then
    echo "zarn2: npm ci in web/test failed (npm says why above)" >&2
    exit 1
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  :
elif [ "$(id -u)" -eq 0 ] || { command -v sudo >/dev/null && sudo -n true 2>/dev/null; }; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  echo "Installing: ${missing[*]}"
  apt_get "${as_root[@]}" apt-get update -qq
  apt_get "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "zarn2 needs these Debian packages: ${missing[*]}" >&2
  if command -v sudo >/dev/null; then
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  else
    echo "Install them with: su -c 'apt-get install ${missing[*]}'" >&2
  fi
  exit 1
fi
install_node_modules "${1:-build}"
