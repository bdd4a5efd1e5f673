#!/usr/bin/env bash
# Builds the fuzz targets (clang, the fuzz preset) and runs each on its corpus in fuzz/corpus/<name>, as many
# at once as there are cores.
#   scripts/fuzz.sh [seconds per target, default 10] [target names ...]
# New inputs go to a scratch folder, never into the tree; a crash leaves its input in build/fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-10}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(expression picture inifile paths record_image metafile timesheet_reader employee_info handcheck_reader designer_form http_framing journal_image)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

findings=build/fuzz/findings
mkdir -p "$findings"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# fuzz_one TARGET: runs one target, its log kept in the scratch folder; its status in $scratch/TARGET.status.
fuzz_one() {
    local t=$1 status=0
    mkdir -p "$scratch/$t"
    build/fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$findings/$t-" "$scratch/$t" "fuzz/corpus/$t" >"$scratch/$t.log" 2>&1 ||
        status=$?
    echo "$status" >"$scratch/$t.status"
}
# Each target is one process: as many run at once as there are cores.
jobs=$(nproc)
for t in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    fuzz_one "$t" &
done
wait
failed=0
for t in "${targets[@]}"; do
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$t.log")
    echo "fuzz_$t: ${seconds}s, ${runs:-0} runs, corpus $(ls "$scratch/$t" | wc -l) new + $(ls "fuzz/corpus/$t" | wc -l) kept"
    if [ "$(cat "$scratch/$t.status")" -ne 0 ]; then
        grep -E 'ERROR|SUMMARY|runtime error|Test unit written' "$scratch/$t.log" >&2 || tail -20 "$scratch/$t.log" >&2
        failed=1
    fi
done
exit "$failed"
