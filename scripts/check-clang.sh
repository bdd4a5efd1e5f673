#!/usr/bin/env bash
# Compiles the data dictionary (every record header and schema source) and every platform header with
# clang, so that fuzzing and clang tools keep working on the tree. Usage: check-clang.sh [clang++]
set -uo pipefail
cd "$(dirname "$0")/.."
cxx="${1:-$(command -v clang++ || true)}"
if [ -z "$cxx" ] || ! "$cxx" --version >/dev/null 2>&1; then
  echo "clang++ not found: run scripts/setup.sh" >&2
  exit 1
fi
export CXX_CHECK="$cxx"
export CXX_FLAGS="-std=c++20 -Wall -Wextra -Wno-missing-field-initializers -Werror -fsyntax-only -I. \
$(pkg-config --cflags-only-I cairo pangocairo hunspell 2>/dev/null)"
# The PDF kit's qpdf-facing header is left out: qpdf's own headers do not compile with clang 14 in C++20.
files=$(ls suite/tesdata/*.h suite/tesdata/*.cpp; find platform -name '*.h' ! -name DocumentImpl.h | sort)
check() {
  local f=$1 out
  if [[ $f == *.h ]]; then
    out=$($CXX_CHECK $CXX_FLAGS -x c++ - <<<"#include \"$f\"" 2>&1)
  else
    out=$($CXX_CHECK $CXX_FLAGS "$f" 2>&1)
  fi
  if [ $? -ne 0 ]; then
    printf 'FAILED: %s\n%s\n' "$f" "$(head -20 <<<"$out")"
    return 1
  fi
}
export -f check
total=$(wc -w <<<"$files")
failed=$(xargs -n1 -P"$(nproc)" bash -c 'check "$0" || echo "@failed"' <<<"$files" | tee /dev/stderr | grep -c '^@failed')
echo "clang: $total files, $failed failed"
[ "$failed" -eq 0 ]
