#!/usr/bin/env bash
# Runs each stage of `make test` whether or not the ones before it passed, so that one failure
# hides none of the others, then prints one summary of them all and fails if any failed.
#   tools/test_stages.sh STAGE...    (each one a make target; $MAKE is the make to run)
set -uo pipefail
make=${MAKE:-make}
rows=()
failed=()
for stage in "$@"; do
  echo "=== make $stage"
  start=$SECONDS
  if "$make" --no-print-directory "$stage"; then
    result=passed
  else
    result=FAILED
    failed+=("$stage")
  fi
  took=$((SECONDS - start))
  rows+=("$(printf '  %-14s %-7s %2dm%02ds' "$stage" "$result" $((took / 60)) $((took % 60)))")
done
echo "=== make test: every stage"
printf '%s\n' "${rows[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "make test: ${#failed[@]} of $# stages failed: ${failed[*]}" >&2
  exit 1
fi
echo "make test: all $# stages passed"
