#!/usr/bin/env bash
# Installs (as root) or names (otherwise) the Debian packages that a make target needs.
#   tools/deps.sh build|test|web|deb|clang
set -euo pipefail

# gettext: msgfmt compiles the language catalogues; the tests extract the lines with xgettext.
build=(cmake ninja-build g++ pkg-config libgtest-dev libpng-dev libsdl2-dev libxtst-dev unifont console-setup-linux xfonts-base zlib1g-dev gettext)
test=("${build[@]}" xvfb xdotool x11-utils openbox tmux valgrind gcovr clang-format)
web=("${build[@]}" emscripten chromium nodejs npm)

# The tests play the web page in Chromium too.
test+=(emscripten chromium nodejs npm)
# The Debian package: built by the Debian tools, checked by lintian, desktop-file-validate and
# appstreamcli, its manual read by man; `make test` builds and installs it.
deb=("${build[@]}" dpkg-dev debhelper fakeroot lintian desktop-file-utils appstream man-db emscripten nodejs)
test+=("${deb[@]:${#build[@]}}")
# The second compiler and its static checks: clang builds and tests the same, clang-tidy reads it.
clang=("${build[@]}" clang clang-tidy)
test+=("${clang[@]:${#build[@]}}")

case "${1:-build}" in
  build) wanted=("${build[@]}") ;;
  test) wanted=("${test[@]}") ;;
  web) wanted=("${web[@]}") ;;
  deb) wanted=("${deb[@]}") ;;
  clang) wanted=("${clang[@]}") ;;
  *) echo "usage: tools/deps.sh build|test|web|deb|clang" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  # Some Node.js builds bring their own npm, which the Debian package would clash with.
  [ "$p" = npm ] && command -v npm >/dev/null && continue
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

# The page's browser tests drive Chromium with playwright-core and check it with axe-core, pinned
# in their lockfile (playwright-core to a release that runs on Debian 12's own Node.js 18).
install_node_modules() {
  case "${1:-build}" in web|test) ;; *) return 0 ;; esac
  local major dir stale
  major="$(node -p 'process.versions.node.split(".")[0]' 2>/dev/null || echo 0)"
  if [ "$major" -lt 18 ]; then
    echo "zarn2: the web page's tests need Node.js 18 or newer, found $(node --version 2>/dev/null || echo none); install Debian's: sudo apt-get install nodejs" >&2
    exit 1
  fi
  dir="$(dirname "$0")/../web/test"
  # The packages of the lockfile that are missing or at another version.
  stale="$(node -e '
    const path = require("path"), fs = require("fs");
    const dir = path.resolve(process.argv[1]);
    const locked = require(path.join(dir, "package-lock.json")).packages;
    const installed = (name) => {
      try { return JSON.parse(fs.readFileSync(path.join(dir, name, "package.json"))).version; } catch { return null; }
    };
    console.log(Object.keys(locked).filter((name) => name && installed(name) !== locked[name].version)
      .map((name) => name.replace("node_modules/", "") + "@" + locked[name].version).join(" "));
  ' "$dir")"
  [ -z "$stale" ] && return 0
  echo "Installing $stale (npm ci in web/test)"
  npm ci --prefix "$dir" --no-audit --no-fund --silent
}

if [ ${#missing[@]} -eq 0 ]; then
  :
elif [ "$(id -u)" -eq 0 ]; then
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
install_node_modules "${1:-build}"
