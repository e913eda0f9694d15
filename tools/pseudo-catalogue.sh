#!/bin/sh
# Makes a pseudo-language, every line of the game with the case of its letters turned round
# ("Suple je prazdne." -> "sUPLE JE PRAZDNE."): the route of a new language tried without a
# translator. The highlighted keys, the widths, the %s and the level codes stay as the rules ask.
# The lines that begin with N are left as guesses (fuzzy), as in a catalogue not finished yet:
# the game prints them in Czech.
#   tools/pseudo-catalogue.sh build-pseudo/po/qps.po
# (make pseudo's: kept out of po/, the build takes it with -DZARN2_MORE_CATALOGUES=that folder)
set -eu
out=${1:?usage: tools/pseudo-catalogue.sh OUT.po}
here=$(cd "$(dirname "$0")" && pwd)
pot=$(mktemp)
guesses=$(mktemp)
trap 'rm -f "$pot" "$guesses"' EXIT
"$here/extract-lines.sh" "$pot"
msginit --no-translator --no-wrap -l en -i "$pot" -o - 2>/dev/null |
  LC_ALL=C msgfilter --keep-header --no-wrap -o "$out" sed -e 'y/abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ/ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz/' \
    -e 's/%S/%s/g; s/KOLOTOC/kolotoc/g; s/LOPATA/lopata/g'
LC_ALL=C msggrep --no-wrap -K -e '^N' -o "$guesses" "$out"
LC_ALL=C msgattrib --no-wrap --set-fuzzy --only-file="$guesses" -o "$out" "$out"
