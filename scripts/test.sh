#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, and runs every test through CTest.
# The whole run (no arguments) then fuzzes each reader of outside input for a minute (scripts/fuzz.sh);
# arguments go to CTest and run only the tests they select.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$(nproc)"
ctest --preset ci "$@"
if [ $# -eq 0 ]; then
  bash scripts/fuzz.sh 60
fi
