#!/bin/sh
# The demo on a fresh folder, and what its ending made: the check register's PDF and the voucher e-mailed
# to its own mail server, each line naming where the thing is; and the demo run again on what it made.
# Usage: demo_ending_test.sh TESPR FOLDER
set -eu
tespr=$1 folder=$2
rm -rf "$folder"
"$tespr" demo "$folder" >"$folder.out"
cat "$folder.out"
fail() { echo "demo ending: $1" >&2; exit 1; }
grep -qxF "check register of account 1010: $folder/Payroll Check Register.pdf" "$folder.out" || fail "no register line"
pdftotext "$folder/Payroll Check Register.pdf" - | grep -q "Payroll Check Register" || fail "the register PDF is not the register"
line=$(grep "^voucher of journal [0-9]* e-mailed to rosa.alvarez@example.com through the mail server on 127.0.0.1:[0-9]* over STARTTLS: " "$folder.out") ||
  fail "no voucher line"
mail=${line##*STARTTLS: }
[ -s "$mail" ] || fail "the message $mail was not kept"
grep -q "^To: .*<rosa.alvarez@example.com>" "$mail" || fail "the message is not to the carpenter"
grep -qi "^Content-Type: application/pdf" "$mail" || fail "the message carries no PDF"

# Run again, the demo keeps what the first run made and ends well: on a copy, since the browser tests
# take this folder as the first run left it.
again=$folder.again
rm -rf "$again"
cp -a "$folder" "$again"
"$tespr" demo "$again" >"$again.out" || { cat "$again.out"; fail "the demo run again failed"; }
grep -qxF "the carpenter's voucher: kept, e-mailed by an earlier run" "$again.out" || fail "the voucher was not kept"
rm -rf "$again" "$again.out"
