#!/usr/bin/env bash
# clang-format in the committed style over the project's C++ files: `check` fails on a file that
# is not in it, `fix` rewrites such files.
#   tools/format.sh check|fix
set -euo pipefail
cd "$(dirname "$0")/.."
files=()
while IFS= read -r -d '' f; do files+=("$f"); done < <(tools/source_files.sh '*.cpp' '*.h')
[ ${#files[@]} -gt 0 ] || exit 1  # source_files.sh has said why
case "${1:-}" in
  check) clang-format --dry-run --Werror "${files[@]}" ;;
  fix) clang-format -i "${files[@]}" ;;
  *) echo "usage: tools/format.sh check|fix" >&2; exit 2 ;;
esac
