#!/usr/bin/env bash
# make test's stages: a stage that fails lets every later one run, the summary names each with
# its result, and the whole fails.
#   tests/build/test_stages_test.sh SOURCE_DIR
set -euo pipefail
src=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "test stages: $*" >&2; exit 1; }

# A make whose first stage fails; it notes each stage it is asked for.
cat >"$tmp/make" <<'FAKE'
#!/bin/sh
echo "$2" >>"$(dirname "$0")/ran"
[ "$2" != first ]
FAKE
chmod +x "$tmp/make"
status=0
out=$(MAKE="$tmp/make" "$src/tools/test_stages.sh" first second third 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "exit status $status with a failed stage: $out"
[ "$(cat "$tmp/ran")" = $'first\nsecond\nthird' ] || fail "not every stage ran: $(cat "$tmp/ran")"
for row in 'first +FAILED' 'second +passed' 'third +passed'; do
  grep -Eq "^  $row " <<<"$out" || fail "the summary has no row '$row': $out"
done
grep -q '1 of 3 stages failed: first' <<<"$out" || fail "the summary names no failure: $out"

MAKE=true "$src/tools/test_stages.sh" first second >/dev/null || fail "passing stages failed"
echo "every stage runs and reports"
