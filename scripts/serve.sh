#!/usr/bin/env bash
# Builds the tespr program and serves a company to browsers: scripts/serve.sh [folder] [tespr serve options].
# The folder defaults to the one scripts/demo.sh makes. A folder without a company gets the demo company,
# and the demo clerk DEM is asked for a password whenever DEM has none yet (as after scripts/demo.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
log=build/release-build.log
cmake --preset release >/dev/null
mkdir -p build
if ! cmake --build --preset release --target tespr >"$log" 2>&1; then
  tail -n 40 "$log"
  echo "the build of tespr failed; the whole output is in $log" >&2
  exit 1
fi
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
fi
# The demo clerk DEM signs in with a password set here, asked for only while DEM has none (another company
# without a DEM is left alone: its clerks get theirs from `tespr passwd USERID` in its folder).
# Two passwords that differ (or none typed) are asked again, three times at most at a terminal (piped input
# cannot be asked again); without a password nothing is served, since no one could sign in.
if grep -q . <(cd "$folder" && "$tespr" passwd --if-missing DEM 2>&1 </dev/null | grep -v '^no user DEM') 2>/dev/null; then
  set_password=
  tries=1
  [[ -t 0 ]] && tries=3
  for ((try = 1; try <= tries; try++)); do
    if (cd "$folder" && "$tespr" passwd --if-missing DEM); then
      set_password=yes
      break
    fi
  done
  if [[ -z $set_password ]]; then
    echo "DEM still has no password, so no one could sign in: not serving." >&2
    echo "Run scripts/serve.sh again, or \`tespr passwd DEM\` in $folder." >&2
    exit 1
  fi
fi
# tespr prints the address it serves; SIGTERM or Ctrl-C stops it cleanly.
exec "$tespr" serve "$folder" "$@"
