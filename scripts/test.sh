#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UBSan and runs every test (the page's among them, in
# Chromium, with the pinned playwright-core from tests/browser), then runs each benchmark once, then builds
# the program and the listing and crawler tests in the release build with GCC and runs those, then runs
# each fuzz target briefly on its corpus. At the end, whether it passed or not, it prints each step's wall
# and CPU time.
#
# The build is the `ci` preset: the asan build with one unity unit per target and line tables only, which
# builds in a good deal less CPU than the everyday `asan` preset and keeps every check.
set -euo pipefail
cd "$(dirname "$0")/.."

steps=()
cpu=$(mktemp)
# The CPU time of this shell's finished children so far, in seconds ("user system"), into $cpu. `times`
# must run in this shell itself: in a subshell it counts only the subshell's own children.
children_cpu() {
  times >"$cpu"
  awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/); printf "%.2f %.2f\n", u[1] * 60 + u[2], s[1] * 60 + s[2] }' \
    "$cpu" >"$cpu.now"
}
report() {
  rm -f "$cpu" "$cpu.now"
  echo
  echo "step           wall s     CPU s   (user, system)"
  local line
  for line in "${steps[@]}"; do echo "$line"; done
}
trap report EXIT
# step NAME COMMAND...: runs the command and keeps its times.
step() {
  local name=$1 start before after status=0
  shift
  start=$(date +%s.%N)
  children_cpu
  before=$(<"$cpu.now")
  "$@" || status=$?
  children_cpu
  after=$(<"$cpu.now")
  steps+=("$(awk -v n="$name" -v t0="$start" -v t1="$(date +%s.%N)" -v b="$before" -v a="$after" -v rc="$status" 'BEGIN {
    split(b, x, " "); split(a, y, " ")
    printf "%-10s %9.0f %9.0f   (%.0f, %.0f)%s", n, t1 - t0, y[1] - x[1] + y[2] - x[2], y[1] - x[1], y[2] - x[2],
      rc == 0 ? "" : "   FAILED" }')")
  return "$status"
}

step layering scripts/check-layering.sh
step setup scripts/setup.sh
step npm bash -c 'cd tests/browser && npm ci --no-audit --no-fund'
step configure cmake --preset ci >/dev/null
step build cmake --build --preset ci
# The program end to end (the demo, `tespr serve`, the page in Chromium) is timed apart from the rest.
step tests ctest --preset ci --label-exclude browser
step browser ctest --preset ci --label-regex browser
# The release build with the machine's own compiler (GCC), as contributors make it, and the tests of what
# only that build showed: the full employee listing and the window crawler, which prints every report.
step release bash -c 'cmake --preset ci-release >/dev/null && cmake --build --preset ci-release'
step rel-tests ctest --preset ci-release
step fuzz scripts/fuzz.sh 5
