#!/usr/bin/env bash
# Builds the tespr program and runs its demo: a demo company in a fresh folder it prints.
# The compiler's output goes to build/release-build.log; only a failed build shows it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
log=build/release-build.log
cmake --preset release >/dev/null
mkdir -p build
echo "building tespr (the compiler's output goes to $log)"
if ! cmake --build --preset release --target tespr >"$log" 2>&1; then
  tail -n 40 "$log"
  echo "the build of tespr failed; the whole output is in $log" >&2
  exit 1
fi
build/release/app/tespr demo "$@"
echo "To sign in to it from a browser: scripts/serve.sh $* (it asks for the password of the demo clerk DEM)"
