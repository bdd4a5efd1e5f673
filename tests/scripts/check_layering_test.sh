#!/usr/bin/env bash
# scripts/check-layering.sh passes on the tree as it is, and fails on a copy of the tree's sources with one
# fault planted: an include or a link up a floor, two targets of one floor linking each other, the company
# database's parts included outside it, the platform's data layer including a window.
# Usage: check_layering_test.sh SOURCE_DIR
set -euo pipefail
root=$(cd "${1:?the source tree}" && pwd)
check=$root/scripts/check-layering.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

if ! out=$("$check" "$root" 2>&1); then
    echo "FAIL: the tree as it is does not pass:" >&2
    echo "$out" >&2
    status=1
fi

# The files the check reads, copied apart from the tree (no git, no build folder).
copy() {
    rm -rf "$work/tree"
    mkdir "$work/tree"
    (
        cd "$root"
        if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
            git ls-files --cached --others --exclude-standard -z -- CMakeLists.txt '*/CMakeLists.txt' \
                '*.h' '*.hpp' '*.cpp' '*.cc' '*.c' '*.inc'
        else
            find . -path ./build -prune -o -type f \( -name CMakeLists.txt -o -name '*.h' -o -name '*.hpp' \
                -o -name '*.cpp' -o -name '*.cc' -o -name '*.c' -o -name '*.inc' \) -print0
        fi | xargs -0 cp --parents -t "$work/tree"
    )
}

# case NAME EXPECTED COMMAND: plants the fault with COMMAND (run in the copy) and expects the check to fail,
# printing a line that matches EXPECTED.
case_() {
    local name=$1 expected=$2 plant=$3
    copy
    (cd "$work/tree" && eval "$plant")
    if out=$("$check" "$work/tree" 2>&1); then
        echo "FAIL: $name: the check passed" >&2
        status=1
    elif ! grep -qE -- "$expected" <<<"$out"; then
        echo "FAIL: $name: the check failed without saying so:" >&2
        echo "$out" >&2
        status=1
    fi
}

# The copy itself passes: the faults below are the only ones.
copy
if ! out=$("$check" "$work/tree" 2>&1); then
    echo "FAIL: the copy of the tree does not pass:" >&2
    echo "$out" >&2
    status=1
fi

case_ "the suite includes the check run" \
    '^suite/tesmisc/Services.cpp:[0-9]+: includes checks/paychecks/Paychecks.h, a floor above it' \
    'echo "#include \"checks/paychecks/Paychecks.h\"" >>suite/tesmisc/Services.cpp'
case_ "the platform includes the library core" \
    '^platform/runtime/Str.cpp:[0-9]+: includes core/library/Library.h, a floor above it' \
    'echo "#include \"core/library/Library.h\"" >>platform/runtime/Str.cpp'
case_ "the suite links the employees" \
    'suite/pickers/CMakeLists.txt: tespr_pickers links tespr_employees \(employees/master\), a floor above it' \
    'sed -i "s/PUBLIC_DEPS tespr_window/PUBLIC_DEPS tespr_employees tespr_window/" suite/pickers/CMakeLists.txt'
case_ "a link up a floor written with target_link_libraries" \
    'setup/paytables/CMakeLists.txt: tespr_paytables links tespr_host \(app/host\), a floor above it' \
    'echo "target_link_libraries(tespr_paytables PRIVATE tespr_host)" >>setup/paytables/CMakeLists.txt'
case_ "two suite services link each other" \
    'link each other round a loop: tespr_tesjc tespr_tesmisc$' \
    'sed -i "s/DEPS tespr_secrets/DEPS tespr_secrets tespr_tesjc/" suite/tesmisc/CMakeLists.txt'
case_ "the platform's data layer includes a window" \
    '^platform/data/File.cpp:[0-9]+: includes platform/window/Browse.h, but the platform.s data stands only on runtime$' \
    'echo "#include \"platform/window/Browse.h\"" >>platform/data/File.cpp'
case_ "a window reaches into the company database's parts" \
    '^suite/tesmisc/Services.cpp:[0-9]+: includes platform/data/SqliteConnection.h, which is internal to platform/data' \
    'echo "#include \"platform/data/SqliteConnection.h\"" >>suite/tesmisc/Services.cpp'

exit $status
