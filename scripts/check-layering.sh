#!/usr/bin/env bash
# Checks the layers of the tree, by its includes and by its targets' links:
#  - floors, from the ground up: platform, suite, core, setup, employees and time, checks, interfaces and
#    reports, then the program and its composition root (app/, app/host). No include and no link points
#    up a floor. The fuzz targets (fuzz/, built from platform sources alone) stand on the platform's floor;
#    tests/ and bench/ stand above everything and nothing includes or links them but themselves;
#  - inside the platform, its parts stand in an order of their own: runtime; data, net and pdfkit beside
#    each other; session and secrets; window; report; the fuzz targets on top. A part includes and links
#    only parts below it (the data layer knows no window, no network and no session);
#  - the targets' links (tespr_library, target_link_libraries ... in every CMakeLists.txt) make no cycle,
#    not even among the targets of one floor;
#  - a subsystem (core/library, setup/taxtables, suite/pickers, ...) is included by others only through its
#    one public header; its other headers are its own. Tests count as the subsystem they test
#    (tests/setup/taxtables/... may include setup/taxtables' own headers); benchmarks (bench/) measure a
#    subsystem's insides as its tests do and may include its own headers, and so do the fuzz targets;
#  - the company database's parts (platform/data/Sqlite*.h) are included only inside platform/data, by its
#    tests and by the journal image fuzz target.
# Prints every include and link that breaks a rule and every cycle, and fails when there is one.
#
# Usage: scripts/check-layering.sh [TREE]   (TREE: a source tree to check; this one by default)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The public header of each subsystem. A subsystem folder that is missing here fails the check once anyone
# else includes it, so that a new subsystem names its public header.
declare -A public=(
  [app/demo]=Demo.h
  [app/host]=tespr.h
  [app/serve]=Server.h
  [core/definitions]=Definitions.h
  [core/designer]=DesignedReport.h
  [core/library]=Library.h
  [core/pdfreport]=PdfReport.h
  [setup/company]=CompanySetup.h
  [employees/master]=Employees.h
  [employees/subrecords]=SubRecords.h
  [time/batches]=Batches.h
  [checks/paychecks]=Paychecks.h
  [checks/layouts]=Layouts.h
  [checks/stubs]=Stubs.h
  [checks/vouchers]=Vouchers.h
  [time/grid]=GridLines.h
  [time/handchecks]=HandChecks.h
  [time/lines]=TimesheetLines.h
  [time/otherpay]=OtherPayLines.h
  [time/timesheet]=Timesheet.h
  [setup/paytables]=PayTables.h
  [setup/taxtables]=TaxTables.h
  [suite/pickers]=Pickers.h
  [suite/posting]=Posting.h
  [suite/tesap]=Tesap.h
  [suite/tesar]=Tesar.h
  [suite/teseq]=Teseq.h
  [suite/tesgl]=Tesgl.h
  [suite/tesjc]=Tesjc.h
  [suite/tesm2]=Tesm2.h
  [suite/tesmisc]=Tesmisc.h
  [checks/register]=Register.h
  [interfaces/imports]=Imports.h
  [interfaces/exports]=Exports.h
  [interfaces/taxforms]=TaxForms.h
  [reports/earnings]=Earnings.h
  [reports/designer]=DesignerReports.h
  [reports/quarter_frame]=QuarterEndFrame.h
  [reports/quarter_end]=QuarterEnd.h
  [reports/state_quarter_end]=StateQuarterEnd.h
  [reports/federal_returns]=FederalReturns.h
  [reports/w2]=W2.h
  [reports/health_coverage]=HealthCoverage.h
  [reports/certified]=Certified.h
  [reports/eeo]=Eeo.h
  [reports/wcaudit]=WcAudit.h
  [reports/liability]=Liability.h
  [reports/osha]=Osha.h
  [reports/unions]=Unions.h
  [reports/commission]=Commission.h
  [reports/employee_lists]=EmployeeLists.h
  [reports/railroad]=Railroad.h
)
# The data dictionary has one header per file by design: any of them may be included.
open_subsystems=" suite/tesdata "

library_roots="app core setup suite employees time checks interfaces reports"

# Sets `floor` to the floor of a path (a file or a folder of the tree), or to nothing outside the floors
# (cmake/, scripts/, the root).
floor_of() {
    case $1 in
    platform/* | fuzz/*) floor=0 ;;
    suite/*) floor=1 ;;
    core/*) floor=2 ;;
    setup/*) floor=3 ;;
    employees/* | time/*) floor=4 ;;
    checks/* | interfaces/* | reports/*) floor=5 ;;
    app | app/*) floor=6 ;;
    tests/* | bench/*) floor=7 ;;
    *) floor= ;;
    esac
}
floor_names=(platform suite core setup "employees and time" "checks, interfaces and reports"
             "the program" "tests and benchmarks")

# Sets `part` and `level` to the platform part of a path on the platform's floor (platform/data/expression
# is the data layer's), or `part` to nothing elsewhere; `level` stays empty for a platform folder missing
# here, which fails the check, so that a new part takes its place in the order.
platform_parts=(runtime "data net pdfkit" "session secrets" window report fuzz)
platform_part_of() {
    local i
    part=
    level=
    case $1 in
    fuzz | fuzz/*) part=fuzz ;;
    platform/*) part=${1#platform/}; part=${part%%/*} ;;
    *) return 0 ;;
    esac
    for i in "${!platform_parts[@]}"; do
        if [[ " ${platform_parts[i]} " == *" $part "* ]]; then
            level=$i
            return 0
        fi
    done
}
# Sets `below` to the parts under a level, for a message: "runtime, data, net and pdfkit".
parts_below() {
    local names=() i
    for ((i = 0; i < $1; i++)); do names+=(${platform_parts[i]}); done
    below=${names[-1]}
    for ((i = ${#names[@]} - 2; i >= 0; i--)); do
        below="${names[i]}$( ((i == ${#names[@]} - 2)) && echo " and" || echo ",") $below"
    done
}
# Fails when the platform part of path FROM uses that of path TO, which is not below it. WHERE and WHAT
# begin the message ("platform/data/File.h:3", "includes platform/window/Browse.h").
check_platform_order() {
    local where=$3 what=$4 from_part from_level
    platform_part_of "$1"
    from_part=$part
    from_level=$level
    [[ -n $from_part ]] || return 0
    platform_part_of "$2"
    [[ -n $part && $part != "$from_part" ]] || return 0
    if [[ -z $from_level ]]; then
        fail "$where: $what, but platform/$from_part has no place in the platform's order in scripts/check-layering.sh"
    elif [[ -z $level ]]; then
        fail "$where: $what, but platform/$part has no place in the platform's order in scripts/check-layering.sh"
    elif ((level >= from_level)); then
        parts_below "$from_level"
        fail "$where: $what, but the platform's $from_part stands only on $below"
    fi
}

# Sets `owner` to the subsystem a path belongs to ("setup/taxtables", "app"), or to nothing outside the
# library and the suite.
owner_of() {
    local path=${1#tests/} first rest
    owner=
    first=${path%%/*}
    case " $library_roots " in *" $first "*) ;; *) return 0 ;; esac
    rest=${path#*/}
    if [[ $rest == */* ]]; then
        owner="$first/${rest%%/*}"
    else
        owner=$first
    fi
}

failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

# The tree's files: git's list in a work tree (the build folders are ignored), else every file.
list_files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files --cached --others --exclude-standard -- "$@"
    else
        local names=() pattern
        for pattern in "$@"; do names+=(-o -name "$pattern"); done
        find . -path ./build -prune -o -type f \( "${names[@]:1}" \) -print | sed 's|^\./||'
    fi
}

# ---- Includes ---------------------------------------------------------------------------------------------

while IFS=: read -r file line included; do
    [[ -f $file ]] || continue
    floor_of "$file"
    from_floor=$floor
    floor_of "$included"
    # The import readers' text layer and the server's request framing are fuzzed: their headers include only
    # the platform and the standard library.
    if [[ -n $from_floor && -n $floor ]] && ((floor > from_floor)) &&
        ! [[ $file == fuzz/* && ($included == interfaces/imports/Imports.h || $included == app/serve/HttpFraming.h) ]]; then
        fail "$file:$line: includes $included, a floor above it (${floor_names[from_floor]} includes ${floor_names[floor]})"
        continue
    fi
    if [[ $from_floor == 0 && $floor == 0 ]]; then
        before=$failures
        check_platform_order "$file" "$included" "$file:$line" "includes $included"
        ((failures == before)) || continue
    fi
    # The company database's parts (platform/data/Sqlite*.h) are its own: outside platform/data only its
    # tests and the fuzz target of its journal images include them; everyone else goes through Database.h.
    if [[ $included == platform/data/Sqlite*.h && $file != platform/data/* && $file != tests/platform/data/* &&
          $file != fuzz/journal_image* ]]; then
        fail "$file:$line: includes $included, which is internal to platform/data"
        continue
    fi
    # Benchmarks and fuzz targets reach a subsystem's insides as its tests do, and so do the tests that walk
    # every report family: the page test (every form printed), the served files' rights test and the year's
    # reconciliation of every return with every other.
    [[ $included == tests/* || $file == bench/* || $file == fuzz/* || $file == tests/reports/pages/* ||
       $file == tests/reports/year_close/* || $file == tests/app/serve/ReportFileRights_test.cpp ]] && continue
    owner_of "$file"
    from=$owner
    owner_of "$included"
    to=$owner
    [[ -z $to || $to == "$from" || $open_subsystems == *" $to "* ]] && continue
    if [[ -z ${public[$to]:-} ]]; then
        fail "$file:$line: includes $included, but $to names no public header in scripts/check-layering.sh"
    elif [[ ${included##*/} != "${public[$to]}" ]]; then
        fail "$file:$line: includes $included; other subsystems include only $to/${public[$to]}"
    fi
done < <(list_files '*.h' '*.hpp' '*.cpp' '*.cc' '*.c' '*.inc' | tr '\n' '\0' |
         xargs -0 -r grep -n -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' |
         sed -E 's/^([^:]*):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1:\2:\3/')

# ---- Links ------------------------------------------------------------------------------------------------

# The target graph from the CMakeLists.txt files, as "target <name> <folder>" and "link <from> <to>" lines.
# A target is what tespr_library, tespr_test, tespr_bench, tespr_fuzz, add_library or add_executable makes;
# a link is a target named among the DEPS and PUBLIC_DEPS of the first four or in target_link_libraries.
# Outside libraries (SQLite::SQLite3, PkgConfig::...) are no targets of the tree and drop out.
mapfile -t lists < <(list_files CMakeLists.txt '*/CMakeLists.txt')
graph=$(awk '
    FNR == 1 {
        if (text != "") parse(text, folder)
        text = ""
        folder = FILENAME
        sub(/\/?CMakeLists\.txt$/, "", folder)
    }
    { line = $0; sub(/(^|[ \t])#.*$/, "", line); text = text " " line }
    END {
        if (text != "") parse(text, folder)
        for (i = 1; i <= nlinks; i++)
            if (linkTo[i] in made) print "link", linkFrom[i], linkTo[i]
    }
    function parse(text, folder,    call, command, args, n, w, i, name, keyword, dep) {
        while (match(text, /(tespr_library|tespr_test|tespr_bench|tespr_fuzz|add_library|add_executable|target_link_libraries)[ \t]*\([^)]*\)/)) {
            call = substr(text, RSTART, RLENGTH)
            text = substr(text, RSTART + RLENGTH)
            command = call
            sub(/[ \t]*\(.*/, "", command)
            args = call
            sub(/^[^(]*\(/, "", args)
            sub(/\)$/, "", args)
            n = split(args, w, /[ \t]+/)
            i = 1
            while (i <= n && w[i] == "") i++
            name = w[i++]
            if (name ~ /\$/) continue   # a helper function of its own (fuzz/)
            if (command != "target_link_libraries") {
                if (!(name in made)) print "target", name, (folder == "" ? "." : folder)
                made[name] = 1
            }
            keyword = command == "target_link_libraries" ? "DEPS" : ""
            for (; i <= n; i++) {
                dep = w[i]
                if (dep ~ /^(SOURCES|SHARDS|OWN_PROCESS|STATIC|SHARED|OBJECT|INTERFACE)$/) { keyword = ""; continue }
                if (dep ~ /^(DEPS|PUBLIC_DEPS)$/) { keyword = "DEPS"; continue }
                if (dep ~ /^(PUBLIC|PRIVATE)$/) continue
                if (keyword == "" || dep == "") continue
                # "$<LINK_LIBRARY:WHOLE_ARCHIVE,tespr_tesdata>" links tespr_tesdata.
                gsub(/"/, "", dep)
                if (dep ~ /^\$<LINK_LIBRARY:/) { sub(/^[^,]*,/, "", dep); sub(/>$/, "", dep) }
                linkFrom[++nlinks] = name
                linkTo[nlinks] = dep
            }
        }
    }' "${lists[@]}")

declare -A target_folder=() links=()
while read -r kind a b; do
    case $kind in
    target) target_folder[$a]=$b ;;
    link) links[$a]+=" $b" ;;
    esac
done <<<"$graph"

for from in "${!links[@]}"; do
    floor_of "${target_folder[$from]}"
    from_floor=$floor
    for to in ${links[$from]}; do
        floor_of "${target_folder[$to]}"
        if [[ -n $from_floor && -n $floor ]] && ((floor > from_floor)); then
            fail "${target_folder[$from]}/CMakeLists.txt: $from links $to (${target_folder[$to]}), a floor above it (${floor_names[from_floor]} links ${floor_names[floor]})"
        elif [[ $from_floor == 0 && $floor == 0 ]]; then
            check_platform_order "${target_folder[$from]}" "${target_folder[$to]}" \
                "${target_folder[$from]}/CMakeLists.txt" "$from links $to (${target_folder[$to]})"
        fi
    done
done

# Every set of targets that link each other round a loop: the graph's strongly connected components
# (Tarjan's walk), each named with its members.
declare -A index=() low=() on_stack=()
stack=()
next_index=0
strong() {
    local node=$1 to member members=()
    index[$node]=$next_index
    low[$node]=$next_index
    next_index=$((next_index + 1))
    stack+=("$node")
    on_stack[$node]=1
    for to in ${links[$node]:-}; do
        if [[ -z ${index[$to]:-} ]]; then
            strong "$to"
            ((low[$to] < low[$node])) && low[$node]=${low[$to]}
        elif [[ -n ${on_stack[$to]:-} ]]; then
            ((index[$to] < low[$node])) && low[$node]=${index[$to]}
        fi
    done
    ((low[$node] == index[$node])) || return 0
    while :; do
        member=${stack[-1]}
        unset 'stack[-1]'
        unset 'on_stack[$member]'
        members+=("$member")
        [[ $member == "$node" ]] && break
    done
    if ((${#members[@]} > 1)) || [[ " ${links[$node]:-} " == *" $node "* ]]; then
        fail "the targets link each other round a loop: $(printf '%s\n' "${members[@]}" | sort | paste -sd ' ')"
    fi
}
for node in $(printf '%s\n' "${!target_folder[@]}" | sort); do
    [[ -z ${index[$node]:-} ]] && strong "$node"
done

if ((failures)); then
    echo "check-layering: $failures include(s), link(s) or cycle(s) break the layering rules" >&2
    exit 1
fi
echo "check-layering: includes and links follow the layering rules"
