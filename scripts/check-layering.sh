#!/usr/bin/env bash
# Checks who includes what:
#  - platform/ never includes the suite, the library's own code or the program, nor do the fuzz targets
#    (fuzz/, built from platform sources alone);
#  - a subsystem (core/library, setup/taxtables, suite/pickers, ...) is included by others only through its
#    one public header; its other headers are its own. Tests count as the subsystem they test
#    (tests/setup/taxtables/... may include setup/taxtables' own headers); benchmarks (bench/) measure a
#    subsystem's insides as its tests do and may include its own headers;
#  - the company database's parts (platform/data/Sqlite*.h) are included only inside platform/data, by its
#    tests (tests/platform/data) and by the journal image fuzz target; everyone else goes through Database.h.
# Prints every include that breaks a rule and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# The public header of each subsystem. A subsystem folder that is missing here fails the check once anyone
# else includes it, so that a new subsystem names its public header.
declare -A public=(
  [app/demo]=Demo.h
  [app/serve]=Server.h
  [core/host]=tespr.h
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
  [reports/definitions]=Definitions.h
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
)
# The data dictionary has one header per file by design: any of them may be included.
open_subsystems=" suite/tesdata "

library_roots="app core setup suite employees time checks interfaces reports"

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

while IFS= read -r file; do
    [[ -f $file ]] || continue
    owner_of "$file"
    from=$owner
    while IFS=: read -r line included; do
        case $file in
        platform/* | fuzz/*)
            # The import readers' text layer is fuzzed: its public header includes only the platform.
            [[ $file == fuzz/* && $included == interfaces/imports/Imports.h ]] && continue
            # So is the server's request framing, whose header includes the standard library alone.
            [[ $file == fuzz/* && $included == app/serve/HttpFraming.h ]] && continue
            case $included in
            suite/* | core/* | setup/* | app/* | employees/* | time/* | checks/* | interfaces/* | reports/*)
                fail "$file:$line: the platform layer includes $included"
                ;;
            esac
            ;;
        esac
        if [[ $included == platform/data/Sqlite*.h ]]; then
            case $file in
            platform/data/* | tests/platform/data/* | fuzz/journal_image*) ;;
            *) fail "$file:$line: includes $included, a part of the company database inside platform/data" ;;
            esac
        fi
        [[ $included == tests/* || $file == bench/* ]] && continue
        owner_of "$included"
        to=$owner
        [[ -z $to || $to == "$from" || $open_subsystems == *" $to "* ]] && continue
        if [[ -z ${public[$to]:-} ]]; then
            fail "$file:$line: includes $included, but $to names no public header in scripts/check-layering.sh"
        elif [[ ${included##*/} != "${public[$to]}" ]]; then
            fail "$file:$line: includes $included; other subsystems include only $to/${public[$to]}"
        fi
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
             sed -E 's/^([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1:\2/')
done < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.hpp' '*.cpp' '*.cc' '*.c' '*.inc')

if ((failures)); then
    echo "check-layering: $failures include(s) break the layering rules" >&2
    exit 1
fi
echo "check-layering: includes follow the layering rules"
