#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, and runs every test through CTest
# (the fuzzing corpora and saved crashes are replayed there too; the fuzzing itself is scripts/fuzz.sh).
# Then, with no arguments, the browser build and its tests (scripts/web-test.sh, on the host programs
# just built). Arguments go to
# CTest and run only the tests they select. Each step says what it does first.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
step() { echo "==> [$((SECONDS - started)) s] $*"; }

step "checking the Debian packages the build needs (scripts/install-deps.sh)"
bash scripts/install-deps.sh
step "configuring the ci preset (build/ci, warnings as errors)"
cmake --preset ci >/dev/null
step "building with $(nproc) jobs (a cold build takes minutes; ccache makes the next one short)"
cmake --build --preset ci -j "$(nproc)"
step "running the tests (CTest; one line per test as it ends)"
status=0
ctest --preset ci "$@" || status=$?
# The browser build is tested as a whole; a run that picks CTest tests leaves it out.
if [ $# -eq 0 ]; then
  step "building for the browser and testing the page in headless Chromium (scripts/web-test.sh)"
  HH_HOST_BUILD=build/ci bash scripts/web-test.sh || status=$?
fi
step "done, status $status"
exit $status
