#!/usr/bin/env bash
# The project's files (those matching the patterns, such as '*.cpp', if any are given), as NUL-ended
# paths: from git in a git checkout, and otherwise (an unpacked archive, or no git) every file
# but what .gitignore keeps out. Fails when there is none, so that no step acts on nothing.
#   tools/source_files.sh [PATTERN...]
set -euo pipefail
cd "$(dirname "$0")/.."
list() {
  if command -v git >/dev/null && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard -- "$@"
    return
  fi
  local names=()
  for p in "$@"; do
    [ ${#names[@]} -gt 0 ] && names+=(-o)
    names+=(-name "$p")
  done
  [ ${#names[@]} -gt 0 ] || names=(-true)
  find . \( -path ./.git -o -path './build*' -o -path ./out -o -path ./web/test/node_modules \) -prune \
    -o -type f \( "${names[@]}" \) ! -name '*.png.tmp' ! -name '*.deb' -printf '%P\0'
}
found=$(mktemp)
trap 'rm -f "$found"' EXIT
list "$@" >"$found"
if [ ! -s "$found" ]; then
  echo "zarn2: no files${1:+ matching $*} in $(pwd)" >&2
  exit 1
fi
cat "$found"
