#!/usr/bin/env bash
# Builds the tespr program and serves a company to browsers: scripts/serve.sh [folder] [tespr serve options].
# A folder without a company gets the demo company, and the demo clerk DEM is asked for a password.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tespr
tespr=$PWD/build/release/app/tespr

folder=${TMPDIR:-/tmp}/tespr-demo
if [[ $# -gt 0 && $1 != --* ]]; then
  folder=$1
  shift
fi
mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
if [[ ! -f $folder/company.db ]]; then
  "$tespr" demo "$folder"
  echo "Set the password the demo clerk DEM signs in with:"
  (cd "$folder" && "$tespr" passwd DEM)
fi
# tespr prints the address it serves; SIGTERM or Ctrl-C stops it cleanly.
exec "$tespr" serve "$folder" "$@"
