#!/usr/bin/env bash
# Builds the tespr program and runs its demo: a demo company in a fresh folder it prints.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tespr
build/release/app/tespr demo "$@"
