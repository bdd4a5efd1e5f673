#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UBSan and runs every test but the window crawler's and the
# program's end to end (the demo, `tespr serve`, the page in Chromium), and each benchmark once; meanwhile
# builds the program, the listing and crawler tests in the release build with GCC, and the fuzz targets, at
# the lowest priority; then runs the listing tests, the crawler and the program end to end there (the page's
# scenarios with the program as the clerk gets it), and beside them each fuzz target briefly on its corpus.
# At the end, whether it passed or not, it prints each step's wall and CPU time.
#
# The build is the `ci` preset: the asan build with one unity unit per target, line tables only and the
# tree's libraries shared (each linked once rather than copied into every test program), which builds in a
# good deal less CPU and disk than the everyday `asan` preset and keeps every check. The release build is
# `ci-release`: GCC at -O2 without precompiled headers, which builds in a fifth less CPU than the `release`
# preset's -O3 with them, and runs the same code paths.
set -euo pipefail
cd "$(dirname "$0")/.."

steps=()
declare -A started=() pids=()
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
  # A step that failed leaves no build running behind it.
  local pid
  for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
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

# background NAME COMMAND...: starts the command at the lowest priority, its output kept apart; `await NAME`
# (a step) waits for it, then shows its output's end (all of it if it failed).
background() {
  local name=$1
  shift
  started[$name]=$(date +%s.%N)
  # A session of its own, so that a failed run can stop the whole build. The kernel schedules a session as
  # one group, weighed against the tests' group by the group's own priority: that is lowered as well.
  setsid bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null || true; exec nice -n 19 "$@"' background "$@" \
    >"build/$name.log" 2>&1 &
  pids[$name]=$!
}
await() {
  local name=$1 status=0
  wait "${pids[$name]}" || status=$?
  unset "pids[$name]"
  if [ "$status" -eq 0 ]; then tail -n 3 "build/$name.log"; else cat "build/$name.log"; fi
  awk -v t0="${started[$name]}" -v t1="$(date +%s.%N)" -v n="$name" 'BEGIN { printf "%s: %.0f s from its start\n", n, t1 - t0 }'
  return "$status"
}

step layering scripts/check-layering.sh
step setup scripts/setup.sh
step npm bash -c 'cd tests/browser && npm ci --no-audit --no-fund'
step configure cmake --preset ci >/dev/null
step build cmake --build --preset ci
# The release build with the machine's own compiler (GCC) and the fuzz targets' build take only what the
# tests leave idle: they start now at the lowest priority and are waited for below. Their CPU counts in the
# step that waits.
# At most six compilers at once: GCC's units of a whole library take a gigabyte or two each.
jobs=$(nproc)
[ "$jobs" -le 6 ] || jobs=6
background release bash -c "cmake --preset ci-release >/dev/null && CMAKE_BUILD_PARALLEL_LEVEL=$jobs cmake --build --preset ci-release"
background fuzz-build bash -c 'cmake --preset fuzz >/dev/null && CMAKE_BUILD_PARALLEL_LEVEL=4 cmake --build --preset fuzz'
step tests ctest --preset ci --label-exclude browser
# In the release build: the tests of what only it showed (the full employee listing), the window crawler,
# which opens every window in every mode, kills and races them and prints every report, and the program end
# to end. The page's scenarios mostly wait on the page: the crawler's shards take the cores meanwhile.
step release await release
step fuzz-build await fuzz-build
# The fuzz targets run beside, at the lowest priority, on what the page's scenarios leave idle.
background fuzz scripts/fuzz.sh 5
step rel-tests ctest --preset ci-release
step fuzz await fuzz
