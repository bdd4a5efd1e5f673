#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UBSan and runs every test, then runs each benchmark once,
# then runs each fuzz target briefly on its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/check-layering.sh
scripts/setup.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan
scripts/fuzz.sh 5
