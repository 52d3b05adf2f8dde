#!/usr/bin/env bash
# Installs a build into a scratch DESTDIR and checks what a desktop needs:
# every file in its place, the desktop entry, file types and software-centre
# description accepted by their validators, the icons at their sizes, and the
# installed programs finding their reference files, also after the whole
# prefix has moved.
# usage: install_check.sh BUILD_FOLDER
set -euo pipefail
build="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$scratch/root" cmake --install "$build" --prefix /opt/tarvolen >/dev/null
prefix="$scratch/root/opt/tarvolen"
app_id=org.tarvolen.Tarvolen

for file in bin/tarvolen bin/tarvolen-cli \
            share/tarvolen/NAG.TXT share/tarvolen/ECO.TXT share/tarvolen/RSOURCE.TXT share/tarvolen/help/index.html \
            share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml share/mime/packages/tarvolen.xml \
            share/icons/hicolor/scalable/apps/tarvolen.svg; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/tarvolen" ] && [ -x "$prefix/bin/tarvolen-cli" ] || fail "the programs are not executable"

desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop entry refused"
grep -qx 'Exec=tarvolen %F' "$prefix/share/applications/$app_id.desktop" || fail "desktop entry does not take files"
grep -qx 'Categories=Game;BoardGame;' "$prefix/share/applications/$app_id.desktop" || fail "desktop entry category"
grep -q '^MimeType=.*application/x-chess-pgn;' "$prefix/share/applications/$app_id.desktop" || fail "desktop entry MIME type"
appstreamcli validate --no-net --strict "$prefix/share/metainfo/$app_id.metainfo.xml" >/dev/null ||
  fail "metainfo refused: $(appstreamcli validate --no-net --strict "$prefix/share/metainfo/$app_id.metainfo.xml")"

# The file types, compiled as a desktop compiles them.
mime_output="$(update-mime-database "$prefix/share/mime" 2>&1)" ||
  fail "update-mime-database refused the file types: $mime_output"
grep -q ':application/vnd.chess-pgn:\*\.pgn$' "$prefix/share/mime/globs2" || fail "*.pgn is not a PGN file"
grep -qx 'application/x-chess-pgn application/vnd.chess-pgn' "$prefix/share/mime/aliases" ||
  fail "application/x-chess-pgn is not declared"
grep -q ':application/x-tarvolen-index:\*\.pxh$' "$prefix/share/mime/globs2" || fail "*.pxh is not an index"

# Each PNG is square at its folder's size (width and height from the header).
for size in 16 22 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/tarvolen.png"
  [ -f "$png" ] || fail "no ${size}px icon"
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
  [ "$width" = "$size" ] && [ "$height" = "$size" ] || fail "${size}px icon is ${width}x${height}"
done
python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' \
  "$prefix/share/icons/hicolor/scalable/apps/tarvolen.svg" || fail "the scalable icon is not XML"

# The installed command line tool finds the glyph texts in ../share/tarvolen:
# "$14" is written out as the text NAG.TXT gives it (without the file, as
# nothing).
printf '[Event "x"]\n[White "a"]\n[Black "b"]\n[Result "*"]\n\n1. e4 $14 *\n' > "$scratch/one.pgn"
glyph_text() { TARVOLEN_INI="$scratch/ini/TARVOLEN.INI" "$1" export "$scratch/one.pgn" --game 0 --text; }
grep -q 'slight advantage' <<<"$(glyph_text "$prefix/bin/tarvolen-cli")" || fail "installed program does not find NAG.TXT"
mv "$scratch/root/opt/tarvolen" "$scratch/moved"
grep -q 'slight advantage' <<<"$(glyph_text "$scratch/moved/bin/tarvolen-cli")" || fail "moved prefix does not find NAG.TXT"
echo "installed and validated"
