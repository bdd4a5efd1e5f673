#!/usr/bin/env bash
# Compiles the data dictionary (every record header and schema source) and every platform header with
# clang, so that fuzzing and clang tools keep working on the tree. Usage: check-clang.sh [clang++]
# The files go in two translation units, one of every header and one of every schema source, so the
# standard library is read twice rather than once per file.
set -uo pipefail
cd "$(dirname "$0")/.."
cxx="${1:-$(command -v clang++ || true)}"
if [ -z "$cxx" ] || ! "$cxx" --version >/dev/null 2>&1; then
  echo "clang++ not found: run scripts/setup.sh" >&2
  exit 1
fi
flags="-std=c++20 -Wall -Wextra -Wno-missing-field-initializers -Werror -fsyntax-only -I. \
$(pkg-config --cflags-only-I cairo pangocairo hunspell 2>/dev/null)"
# The PDF kit's qpdf-facing header is left out: qpdf's own headers do not compile with clang 14 in C++20.
headers=$(ls suite/tesdata/*.h; find platform -name '*.h' ! -name DocumentImpl.h | sort)
sources=$(ls suite/tesdata/*.cpp)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for f in $headers; do echo "#include \"$f\""; done >"$scratch/headers.cpp"
for f in $sources; do echo "#include \"$f\""; done >"$scratch/sources.cpp"
failed=0
for unit in headers sources; do
  if ! $cxx $flags "$scratch/$unit.cpp" >"$scratch/$unit.log" 2>&1; then
    echo "FAILED: the $unit"
    head -40 "$scratch/$unit.log"
    failed=1
  fi
done
echo "clang: $(wc -w <<<"$headers") headers and $(wc -w <<<"$sources") schema sources, $([ $failed -eq 0 ] && echo "all compile" || echo "failed")"
exit $failed
