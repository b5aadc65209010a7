#!/usr/bin/env bash
# probe.sh CMAKE BUILD_DIR: builds the layer probes and checks that only the one that keeps to its
# links compiles, and that the others fail for want of the very header they reach for.
set -uo pipefail
cmake=$1 build=$2
status=0
if ! out=$("$cmake" --build "$build" --target layer_probe_links 2>&1); then
  echo "the probe that includes only linked layers does not compile:"; echo "$out"; status=1
fi
for probe in upward:game/core/GameManager.h sideways:engine/render/camera.h bot:bot/AutoPlayer.h; do
  name=${probe%%:*} header=${probe#*:}
  if out=$("$cmake" --build "$build" --target "layer_probe_$name" 2>&1); then
    echo "layer_probe_$name compiled: an include of $header went through"; status=1
  elif ! grep -q "$header: No such file" <<<"$out"; then
    echo "layer_probe_$name failed, but not for want of $header:"; echo "$out"; status=1
  else
    echo "layer_probe_$name refused: $header is not visible"
  fi
done
exit $status
