#!/usr/bin/env bash
# The Debian package installed into an empty root: its dependencies, its menu entry, AppStream
# data, icons and manual, the whole game played from its installed path, and a removal that
# leaves nothing behind.
#   tests/package/deb_test.sh DEB_DIR PACKAGE_TEST
set -euo pipefail
deb=$(find "$1" -maxdepth 1 -name 'zarn2_*.deb' | head -n 1)
package_test=$2
fail() { echo "package: $*" >&2; exit 1; }
[ -n "$deb" ] || fail "no zarn2_*.deb in $1"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

# The runtime libraries of SDL2 and libpng, and of the C++ program itself (the window talks to
# Xlib directly when the display goes away); no -dev package, no font package.
depends=$(dpkg-deb -f "$deb" Depends)
for d in $(sed 's/([^)]*)//g; s/,/ /g' <<<"$depends"); do
  case $d in
    libc6 | libgcc-s1 | libstdc++6 | libsdl2-2.0-0 | libpng16-16 | libx11-6) ;;
    *) fail "depends on $d" ;;
  esac
done
grep -q libsdl2-2.0-0 <<<"$depends" && grep -q libpng16-16 <<<"$depends" ||
  fail "SDL2 or libpng missing from: $depends"

# A root of its own, with an empty package database; its libraries are the host's. Not being
# root is fine there.
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
said=$(dpkg --root="$root" --log=/dev/null --force-depends --force-not-root --install "$deb" 2>&1) ||
  fail "dpkg --install: $said"

share=$root/usr/share
desktop=$share/applications/org.example.zarn2.desktop
desktop-file-validate "$desktop" || fail "the menu entry is not valid"
grep -qx 'Categories=.*Game;.*' "$desktop" || fail "the menu entry is not in the games"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 32 48 64 128 256; do
  [ -s "$share/icons/hicolor/${size}x${size}/apps/$icon.png" ] || fail "no ${size}x${size} icon"
done
appstreamcli validate --no-net "$share/metainfo/org.example.zarn2.metainfo.xml" >/dev/null ||
  fail "the AppStream data is not valid"
manual=$(MANWIDTH=80 man --warnings -l "$share/man/man6/zarn2.6.gz" 2>&1 >/dev/null)
[ -z "$manual" ] || fail "the manual: $manual"
for licence in copyright licences/fonts.md licences/OFL-1.1.txt; do
  [ -s "$share/doc/zarn2/$licence" ] || fail "no $licence in the documents"
done

# The window's module is found beside the installed program: without a display it is the module
# that says there is none.
said=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/games/zarn2" --window 2>&1 </dev/null) || true
grep -q "no display" <<<"$said" || fail "the installed window: $said"

ZARN2_INSTALLED=$root/usr/games/zarn2 ZARN2_PACKAGE_VERSION=$(dpkg-deb -f "$deb" Version) \
  "$package_test" --gtest_brief=1

said=$(dpkg --root="$root" --log=/dev/null --force-depends --force-not-root --purge zarn2 2>&1) ||
  fail "dpkg --purge: $said"
left=$(find "$root" -mindepth 1 -not -path "$root/var*")
[ -z "$left" ] || fail "left behind: $left"
echo "package: installs, validates, plays the whole game and goes away cleanly"
