#!/usr/bin/env bash
# deb_first_run.sh CPACK BUILD_DIR SOURCE_DIR SCRIPT: makes the .deb from BUILD_DIR, unpacks it with
# dpkg-deb -x into a scratch root and checks it as a first run on a clean machine would: every part in
# place, no path of the build or source folder anywhere in it, the game's own libraries linked into
# the binary, and the game, started from there with an empty home, through the first screens to level 1,
# drawn offscreen with its fonts and sprites, with no error and no missing asset.
set -euo pipefail
cpack=$1 build=$2 source=$3 script=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "-- making the .deb (cpack)"
(cd "$build" && "$cpack" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/out/*.deb)
dpkg-deb -I "$deb" | grep -E "Package|Depends|Installed-Size"
root=$work/root
dpkg-deb -x "$deb" "$root"

echo "-- its parts"
for part in usr/bin/hushhouse usr/share/hushhouse/scenes/FirstLoading.json \
    usr/share/hushhouse/sounds/button_click.wav usr/share/hushhouse/sprites/sprites.json \
    usr/share/hushhouse/fonts/DejaVuSans.ttf usr/share/hushhouse/fonts/DejaVuSans-Bold.ttf \
    usr/share/applications/hushhouse.desktop usr/share/icons/hicolor/256x256/apps/hushhouse.png \
    usr/share/doc/hushhouse/LICENSE usr/share/doc/hushhouse/THIRD_PARTY_NOTICES usr/share/doc/hushhouse/copyright; do
  [ -s "$root/$part" ] || fail "no $part in the package"
done
grep -q "^Exec=hushhouse$" "$root/usr/share/applications/hushhouse.desktop" || fail "the desktop entry does not start the game"
grep -q "^Icon=hushhouse$" "$root/usr/share/applications/hushhouse.desktop" || fail "the desktop entry names no icon"
grep -q "GNU Lesser General Public License" "$root/usr/share/doc/hushhouse/THIRD_PARTY_NOTICES" || fail "no LGPL notice"
if ldd "$root/usr/bin/hushhouse" | grep BulletSoftBody; then fail "the unused soft-body library is linked"; fi

echo "-- no build or source path in it"
if hits=$(grep -rlF -e "$build" -e "$source" "$root"); then fail "these name the build or source folder: $hits"; fi
if ldd "$root/usr/bin/hushhouse" | grep "libhh_"; then
  fail "the game's own libraries are not linked into the game"
fi

echo "-- first run from the scratch root, headless, drawn offscreen"
mkdir -p "$work/home"
sed "s|SHOT|$work/level1.png|" "$script" >"$work/first_run.json"
# Where mount namespaces are allowed, the build and source folders are covered with empty ones for the
# run, as if they were gone; elsewhere the path check above stands in.
hidden=(unshare -rm sh -c 'mount -t tmpfs none "$1" && mount -t tmpfs none "$2" && shift 2 && exec "$@"' sh "$build" "$source")
hide=()
if "${hidden[@]}" true 2>/dev/null; then
  hide=("${hidden[@]}")
  echo "   (the build and source folders hidden)"
fi
status=0
(cd / && "${hide[@]}" env -i PATH=/usr/bin:/bin HOME="$work/home" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
   ALSOFT_DRIVERS=null "$root/usr/bin/hushhouse" --headless --render offscreen --size 640x360 \
   --script "$work/first_run.json" --events "$work/events.jsonl" 2>"$work/stderr.txt") || status=$?
[ "$status" -eq 0 ] || { cat "$work/stderr.txt" >&2; fail "the game ended with status $status"; }
for scene in MainMenu LevelSelection GamePlay; do
  grep -q "\"type\":\"scene\".*\"name\":\"$scene\"" "$work/events.jsonl" || fail "the run never reached $scene"
done
if grep '"level":"error"' "$work/events.jsonl"; then fail "the run logged errors"; fi
if grep -iE '"level":"warning".*(sprite|font|not found|cannot|missing)' "$work/events.jsonl"; then
  fail "the run missed an asset"
fi
[ -s "$work/level1.png" ] || fail "no screenshot of level 1"
[ -s "$work/home/.local/share/hushhouse/prefs.json" ] || fail "nothing stored in the user's data folder"
ls "$work/home/.cache/hushhouse/"navmesh-*.bin >/dev/null 2>&1 || fail "no navigation cache in the user's cache folder"
echo "-- passed"
