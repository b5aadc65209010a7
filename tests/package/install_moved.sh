#!/usr/bin/env bash
# install_moved.sh BUILD_DIR: `cmake --install` into a prefix, the prefix moved elsewhere, and the game
# run from its new place: it finds its libraries, scenes, sounds, sprites and fonts from where it is.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" --strip >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "install failed"; }
mv "$work/first" "$work/moved"
game=$work/moved/bin/hushhouse
cd /
"$game" --version | grep -q "^hushhouse " || fail "--version"
"$game" check-scenes >"$work/check.txt" || { cat "$work/check.txt" >&2; fail "check-scenes of the installed scenes"; }
grep -q "^check-scenes: 5 files, 0 faults$" "$work/check.txt" || { cat "$work/check.txt" >&2; fail "the installed scenes are not all there"; }
echo '[{"until": {"type": "scene", "name": "MainMenu"}, "timeout": 15}, {"quit": true}]' >"$work/script.json"
HOME=$work/home "$game" --headless --render offscreen --size 320x180 --script "$work/script.json" \
  --events "$work/events.jsonl" 2>"$work/stderr.txt" || { cat "$work/stderr.txt" >&2; fail "the moved game did not run"; }
if grep -E '"level":"(error|warning)".*(Sprite|not found|cannot)' "$work/events.jsonl"; then fail "an asset was missed"; fi
echo "-- passed"
