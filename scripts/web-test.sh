#!/usr/bin/env bash
# The browser build's tests: builds it (scripts/web-build.sh), then runs the navigation queries on
# the navigation library's WebAssembly under node, and the page in headless Chromium with a phone's
# screen against the desktop build of the same scripts, and the browser's platform backend
# against the desktop's (tests/web). Screenshots of both builds
# are left in build/web/test-shots. Arguments go to node's test runner (--test-name-pattern=...).
# HH_HOST_BUILD=build/ci takes the host programs from that desktop build (scripts/web-build.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/web-build.sh
# The desktop game the page is compared with: the host build's that made the page's assets.
if [ -n "${HH_HOST_BUILD:-}" ]; then export HH_DESKTOP_GAME="${HH_DESKTOP_GAME:-$root/build/web-host-tools/hushhouse}"; fi
node --test "$@" tests/web/navigation_test.mjs tests/web/browser_test.mjs tests/web/platform_test.mjs
