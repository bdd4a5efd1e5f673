#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UBSan and runs every test (the page's among them, in
# Chromium, with the pinned playwright-core from tests/browser), then runs each benchmark once, then runs
# each fuzz target briefly on its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/check-layering.sh
scripts/setup.sh
(cd tests/browser && npm ci --no-audit --no-fund)
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan
scripts/fuzz.sh 5
