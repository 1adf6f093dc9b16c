#!/usr/bin/env bash
# The Debian package: scripts/package deb builds it and lintian finds no
# error and no warning; unpacked, it holds the game in the games layout, and
# the game runs from it as its menu entry starts it.
#   package_deb_test.sh SOURCE_DIR OUT_DIR
set -euo pipefail
root="$1"
out="$2"
rm -rf "$out"
CREASE_PACKAGE_DIR="$out" "$root/scripts/package" deb --lintian
deb="$(ls "$out"/crease_*_*.deb | grep -v dbgsym)"
unpacked="$out/unpacked"
dpkg-deb -x "$deb" "$unpacked"
fail() { echo "FAIL: $1"; exit 1; }
for f in usr/games/crease usr/games/crease-levels \
         usr/share/games/crease/assets/levels.json usr/share/games/crease/assets/phrases.json \
         usr/share/applications/org.crease.Crease.desktop \
         usr/share/metainfo/org.crease.Crease.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/org.crease.Crease.svg \
         usr/share/icons/hicolor/48x48/apps/org.crease.Crease.png \
         usr/share/man/man6/crease.6.gz usr/share/man/man6/crease-levels.6.gz \
         usr/share/doc/crease/copyright; do
  [ -f "$unpacked/$f" ] || fail "the package has no $f"
done
cmp -s "$unpacked/usr/share/doc/crease/copyright" "$root/data/copyright" || fail "the copyright file is not data/copyright"
# The menu entry's command, run from the package's folder for games.
exec_line="$(grep '^Exec=' "$unpacked/usr/share/applications/org.crease.Crease.desktop")"
[ "$exec_line" = "Exec=crease %f" ] || fail "the menu entry runs $exec_line"
grep -q '^MimeType=image/png;image/jpeg;$' "$unpacked/usr/share/applications/org.crease.Crease.desktop" ||
  fail "the menu entry does not open PNG and JPEG pictures"
home="$out/home"
mkdir -p "$home"
env -u CREASE_ASSETS HOME="$home" PATH="$unpacked/usr/games:/usr/bin:/bin" \
  crease --headless --frames 5 --data-dir "$home/data" || fail "the packaged game does not run"
grep -q "assets from $unpacked/usr/share/games/crease/assets" "$home/data/crease.log" ||
  fail "the packaged game read its assets from elsewhere"
"$unpacked/usr/games/crease-levels" validate --assets "$unpacked/usr/share/games/crease/assets" ||
  fail "the packaged level pack does not validate"
echo "package: built, lintian-clean, and the game runs from it"
