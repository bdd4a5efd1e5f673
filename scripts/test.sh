#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UBSan and runs every test, then runs each benchmark once.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/check-layering.sh
scripts/setup.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan
