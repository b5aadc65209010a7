#!/usr/bin/env bash
# The browser build's tests: builds it (scripts/web-build.sh), then runs the navigation queries on
# the navigation library's WebAssembly under node, and the page in headless Chromium with a phone's
# screen against the desktop build of the same scripts, and the browser's platform backend
# against the desktop's (tests/web). Screenshots of both builds
# are left in build/web/test-shots. Arguments go to node's test runner (--test-name-pattern=...).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/web-build.sh
node --test "$@" tests/web/navigation_test.mjs tests/web/browser_test.mjs tests/web/platform_test.mjs
