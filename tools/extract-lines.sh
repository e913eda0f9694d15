#!/bin/sh
# Extracts every line the game can print into a gettext template (the catalogues' msgids):
#   tools/extract-lines.sh po/zarn2.pot     (the committed template, which a test keeps current)
# Every string of the game's folders is a line (some procedures take a whole list of them, which
# keywords cannot reach); the text unit's procedures, given as keywords, mark the lines printed as
# they are, without the markup, whose special characters a translation keeps. The plain mode's
# narrator gives its cues through the catalogue too.
set -eu
out=${1:?usage: tools/extract-lines.sh OUT.pot}
mkdir -p "$(dirname "$out")"
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")
cd "$(dirname "$0")/.."
plain='"printed as it is"'
common="--language=C++ --from-code=ASCII --no-wrap --sort-by-file --add-location=file --package-name=zarn2"
page=$(echo "$common" | sed s/C++/JavaScript/)
warnings=$(mktemp)
trap 'rm -f "$warnings"' EXIT
# The empty line the game prints is no msgid (it is the header's); xgettext says so for each one.
quiet() {
  "$@" 2>"$warnings" || { cat "$warnings" >&2; exit 1; }
  grep -v -e 'Empty msgid' -e 'gettext("") returns' -e 'meta information, not' \
    -e 'is not a portable encoding name' -e 'Message conversion to user' "$warnings" >&2 || true
}
sources="game/*.cpp levels/*.cpp levels/*.h scenes/*.cpp"
# The procedures' lines first, so that their comments stay; then every other string.
# shellcheck disable=SC2086
quiet xgettext $common -o "$out" \
  --keyword=pisz:1,"$plain" --keyword=menuHeading:1,"$plain" --keyword=screen:1,"$plain" \
  --keyword=bile:1,"$plain" --keyword=preloz:1,"$plain" --keyword=promluvUrednika:1,"$plain" \
  --keyword=vypis:1,1t,"$plain" --keyword=vypis:2,2t,"$plain" --keyword=vypisLn:1,"$plain" \
  --keyword=slovoNaStred:3,'"a word of a graphic screen"' \
  --keyword=pis --keyword=pisr --keyword=pisrc --keyword=odstavec --keyword=answer \
  --keyword=death --keyword=otazka --keyword=vUvozovkach --keyword=vyrad:4 --keyword=dosad $sources
# shellcheck disable=SC2086
quiet xgettext $common --join-existing --extract-all -o "$out" $sources
# shellcheck disable=SC2086
quiet xgettext $common --join-existing -o "$out" --keyword=line:1,'"a cue of the plain mode"' \
  frontends/common/narrator.cpp frontends/common/pictures.cpp frontends/web/page_io.cpp
# The player's menu and its slots speak through the catalogue too.
# shellcheck disable=SC2086
quiet xgettext $common --join-existing -o "$out" --keyword=tr:1,'"a line of the player'"'"'s menu"' \
  --keyword=line:1,'"a line of the player'"'"'s menu"' frontends/common/menu.cpp \
  frontends/common/game_place.cpp frontends/options.cpp
# The front-ends' messages to the player, said at once (message) or made to be said later (messageId).
# shellcheck disable=SC2086
quiet xgettext $common --join-existing -o "$out" --keyword=message:1,'"a message of a front-end"' \
  --keyword=messageId:1,'"a message of a front-end"' frontends/*/*.cpp frontends/*/*.h
# shellcheck disable=SC2086
quiet xgettext $common --join-existing -o "$out" --keyword=decoration:1,'"decoration"' \
  lang/decoration.cpp
# The page's files made from the catalogues: its manifests and index.html's links.
# shellcheck disable=SC2086
quiet xgettext $common --join-existing -o "$out" --keyword=pageText:1,'"a text of the page"' \
  web/page_texts.cpp
# The web page's own texts.
# shellcheck disable=SC2086
quiet xgettext $page --join-existing -o "$out" --keyword=N_:1,'"a text of the page"' \
  --keyword=tr:1,'"a text of the page"' web/page.js web/saves.js web/link.js
