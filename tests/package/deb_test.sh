#!/usr/bin/env bash
# The Debian packages installed into an empty root: zarn2 alone (no SDL, the terminal plays and
# says how to get the window), then zarn2-window (its menu entry, AppStream data and icons) and
# zarn2-web; the whole game played from the installed path by the autopkgtest's command and the
# package test; a removal that leaves nothing behind.
#   tests/package/deb_test.sh DEB_DIR PACKAGE_TEST
set -euo pipefail
package_test=$2
fail() { echo "package: $*" >&2; exit 1; }
debOf() {
  local deb
  deb=$(find "$1" -maxdepth 1 -name "$2_*.deb" | head -n 1)
  [ -n "$deb" ] || fail "no $2_*.deb in $1"
  echo "$deb"
}
game=$(debOf "$1" zarn2)
window=$(debOf "$1" zarn2-window)
web=$(debOf "$1" zarn2-web)
root=$(mktemp -d)
trap 'tmux -L "zarn2-deb-$$" kill-server 2>/dev/null || true; rm -rf "$root"' EXIT

# Each package depends only on runtime libraries: the program on C++'s, libpng's and zlib's, the window
# on SDL2's and Xlib's; no -dev package, no font package.
onlyDepends() {
  local deb=$1 allowed=$2 depends
  depends=$(dpkg-deb -f "$deb" Depends)
  for d in $(sed 's/([^)]*)//g; s/|/ /g; s/,/ /g' <<<"$depends"); do
    grep -qw -- "$d" <<<"$allowed" || fail "$(basename "$deb") depends on $d"
  done
}
onlyDepends "$game" "libc6 libgcc-s1 libstdc++6 libpng16-16 zlib1g"
onlyDepends "$window" "zarn2 libc6 libgcc-s1 libstdc++6 libsdl2-2.0-0 libx11-6"
onlyDepends "$web" ""
grep -q libsdl2-2.0-0 <<<"$(dpkg-deb -f "$window" Depends)" || fail "the window without SDL2"
[ "$(dpkg-deb -f "$game" Recommends)" = zarn2-window ] || fail "zarn2 does not recommend the window"
unifont=$(dpkg-query -W -f='${Version}' unifont)
for deb in "$game" "$window" "$web"; do
  [ "$(dpkg-deb -f "$deb" Built-Using)" = "unifont (= $unifont)" ] ||
    fail "$(basename "$deb"): Built-Using is not unifont (= $unifont)"
done

# A root of its own, with an empty package database; its libraries are the host's. Not being
# root is fine there.
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkgIn() { dpkg --root="$root" --log=/dev/null --force-depends --force-not-root "$@" 2>&1; }
said=$(dpkgIn --install "$game") || fail "dpkg --install zarn2: $said"
share=$root/usr/share
zarn2=$root/usr/games/zarn2

# The program alone: a display is named but the window is not installed, so it says how to get
# it and plays in the terminal.
tmux -L "zarn2-deb-$$" -f /dev/null new-session -d -x 80 -y 25 \
  "DISPLAY=:0 $zarn2 2>$root/stderr; sleep 30"
for _ in $(seq 100); do
  tmux -L "zarn2-deb-$$" capture-pane -p | grep -q Tesavorlin && break
  sleep 0.1
done
tmux -L "zarn2-deb-$$" capture-pane -p | grep -q Tesavorlin ||
  fail "zarn2 alone does not play in the terminal: $(tmux -L "zarn2-deb-$$" capture-pane -p)"
tmux -L "zarn2-deb-$$" kill-server
grep -q "package zarn2-window" "$root/stderr" || fail "zarn2 alone: $(cat "$root/stderr")"
rm "$root/stderr"

said=$(dpkgIn --install "$window" "$web") || fail "dpkg --install zarn2-window zarn2-web: $said"
desktop=$share/applications/org.example.zarn2.desktop
desktop-file-validate "$desktop" || fail "the menu entry is not valid"
grep -qx 'Categories=.*Game;.*' "$desktop" || fail "the menu entry is not in the games"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 24 32 48 64 128 256; do
  [ -s "$share/icons/hicolor/${size}x${size}/apps/$icon.png" ] || fail "no ${size}x${size} icon"
done
grep -q '<svg' "$share/icons/hicolor/scalable/apps/$icon.svg" || fail "no scalable icon"
said=$(appstreamcli validate --pedantic --no-net "$share/metainfo/org.example.zarn2.metainfo.xml") ||
  fail "the AppStream data is not valid: $said"
[ -s "$share/zarn2/web/index.html" ] && [ -s "$share/zarn2/web/zarn2.wasm" ] || fail "no web page"
[ -s "$share/doc/zarn2-web/README.Debian" ] || fail "zarn2-web says not how to serve it"
manual=$(MANWIDTH=80 man --warnings -l "$share/man/man6/zarn2.6.gz" 2>&1 >/dev/null)
[ -z "$manual" ] || fail "the manual: $manual"
for licence in copyright licences/fonts.md licences/game.md licences/OFL-1.1.txt; do
  [ -s "$share/doc/zarn2/$licence" ] || fail "no $licence in the documents"
done

# The window's module is found beside the installed program: without a display it is the module
# that says there is none.
said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$zarn2" --window 2>&1 </dev/null) || true
grep -q "no display" <<<"$said" || fail "the installed window: $said"

# What autopkgtest runs (debian/tests/control), against the installed program.
mkdir "$root/autopkgtest"
ZARN2=$zarn2 AUTOPKGTEST_TMP=$root/autopkgtest debian/tests/whole-game >/dev/null ||
  fail "debian/tests/whole-game failed"
rm -rf "$root/autopkgtest"
ZARN2_INSTALLED=$zarn2 ZARN2_PACKAGE_VERSION=$(dpkg-deb -f "$game" Version) \
  "$package_test" --gtest_brief=1

said=$(dpkgIn --purge zarn2-web zarn2-window zarn2) || fail "dpkg --purge: $said"
left=$(find "$root" -mindepth 1 -not -path "$root/var*")
[ -z "$left" ] || fail "left behind: $left"
echo "package: zarn2 alone plays in the terminal; with zarn2-window and zarn2-web installed they" \
  "validate, the whole game plays as its goldens, and all three go away cleanly"
