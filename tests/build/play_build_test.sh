#!/usr/bin/env bash
# The player's build, as `make play` configures it: its own folder, never the test build's, the
# game alone in its graph (no tests, benchmarks or web page, so neither GoogleTest nor Emscripten
# is needed), and what configuring says reaches the player.
#   tests/build/play_build_test.sh SOURCE_DIR
set -euo pipefail
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "play build: $*" >&2; exit 1; }

# The recipe of `make game`, with both folders moved into the scratch folder.
recipe=$(make -s -C "$src" --no-print-directory -n game PLAY_BUILD="$tmp/play" BUILD="$tmp/test")
grep -q "$tmp/test" <<<"$recipe" && fail "make play touches the test build"
configure=$(sed -n '/^cmake -S/,/[^\\]$/p' <<<"$recipe" | head -n 1000)
[ -n "$configure" ] || fail "make play does not configure"
# Configuring after a test build asked for the web page must not bring it back.
cmake -S "$src" -B "$tmp/play" -G Ninja -DZARN2_WEB=ON -DZARN2_TESTS=ON --log-level=ERROR \
  >/dev/null 2>&1 || true
said=$(cd "$src" && sh -c "$configure" 2>&1) || fail "configuring failed: $said"
grep -q "Configuring done" <<<"$said" || fail "configuring said nothing: $said"

targets=$(ninja -C "$tmp/play" -t targets all | cut -d: -f1)
grep -qx zarn2 <<<"$targets" || fail "no zarn2 in the graph"
extra=$(grep -E '(^|/)(zarn2_tests|zarn2_fuzz|bench_[a-z_]+|web)$' <<<"$targets" || true)
[ -z "$extra" ] || fail "the graph has more than the game: $extra"
echo "the play build is the game alone"
