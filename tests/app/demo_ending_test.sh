#!/bin/sh
# The demo on a fresh folder, and what its ending made: the check register's PDF and the voucher e-mailed
# to its own mail server, each line naming where the thing is; and the demo run again on what it made.
# Then the quarter and the year it closed: each output on a line of its own naming its file, every PDF a
# valid PDF (qpdf --check) of the form it should be, the ICESA wage file of the company, and the electronic
# W-2 file read back by the reader written from the SSA's publication (READ_EFW2); the carpenter's W-2 box 1
# and the 941's line 2 against SQL over the posted checks.
# Usage: demo_ending_test.sh TESPR FOLDER READ_EFW2
set -eu
tespr=$1 folder=$2 read_efw2=$3
rm -rf "$folder"
# As on a machine without a desktop: opening a folder is left out, and nothing but the demo's own lines shows.
env -u DISPLAY -u WAYLAND_DISPLAY "$tespr" demo "$folder" >"$folder.out" 2>"$folder.err"
cat "$folder.out" "$folder.err"
fail() { echo "demo ending: $1" >&2; exit 1; }
if grep -q "xdg-open\|: not found" "$folder.out" "$folder.err"; then fail "lines not the demo's own in its output"; fi
rm -f "$folder.err"
grep -qxF "check register of account 1010: $folder/Payroll Check Register.pdf" "$folder.out" || fail "no register line"
pdftotext "$folder/Payroll Check Register.pdf" - | grep -q "Payroll Check Register" || fail "the register PDF is not the register"
line=$(grep "^voucher of journal [0-9]* e-mailed to rosa.alvarez@example.com through the mail server on 127.0.0.1:[0-9]* over STARTTLS: " "$folder.out") ||
  fail "no voucher line"
mail=${line##*STARTTLS: }
[ -s "$mail" ] || fail "the message $mail was not kept"
grep -q "^To: .*<rosa.alvarez@example.com>" "$mail" || fail "the message is not to the carpenter"
grep -qi "^Content-Type: application/pdf" "$mail" || fail "the message carries no PDF"

# The files of the lines that start with $1 (the path after the first ": /"), each there and not empty.
files_of() {
  grep "^$1" "$folder.out" | sed 's|^.*: /|/|' | grep . || fail "no line for $1"
}
# The lines starting with $1 name PDFs, one of which reads $2.
printed() {
  found=no
  for f in $(files_of "$1" | tr ' ' '\001'); do
    f=$(printf '%s' "$f" | tr '\001' ' ')
    [ -s "$f" ] || fail "$f of \"$1\" was not written"
    if pdftotext "$f" - | grep -qi "$2"; then found=yes; fi
  done
  [ $found = yes ] || fail "no PDF of \"$1\" reads \"$2\""
}
printed "federal quarter-end report of quarter " "Social Security"
printed "Form 941 of quarter " "941"
printed "Form 940 of [0-9]*: " "940"
printed "California unemployment report of quarter " "California"
printed "W-2 forms of " "Wage and Tax Statement"
printed "W-2 forms of " "W-3"
printed "certified payroll report (WH-347 with its statement) " "FOR WEEK ENDING"
printed "certified payroll report (WH-347 with its statement) " "I, Dana Whitfield (Payroll Manager), do hereby state"
printed "workers' compensation audit of " "Workers Compensation Audit"
# Every PDF the demo made is one.
for f in "$folder"/*.pdf "$folder"/Printed/*.pdf; do
  qpdf --check "$f" >/dev/null 2>&1 || fail "$f is not a valid PDF: $(qpdf --check "$f" 2>&1 | tail -n 3)"
done
# The ICESA file: the employer's record carries the company's EIN.
icesa=$(files_of "ICESA wage file of California, quarter ")
head -n 1 "$icesa" | grep -q "^A[0-9]\{4\}931234567" || fail "the ICESA file $icesa does not start with the employer's record"
# The electronic W-2 file keeps the publication and holds the carpenter with her Social Security number.
efw2=$(files_of "electronic W-2 file of ")
"$read_efw2" "$efw2" >"$folder.efw2" || { cat "$folder.efw2"; fail "the electronic W-2 file $efw2 does not keep the publication"; }
grep -q "^RW 545211101 0*[1-9][0-9]* 0*[1-9]" "$folder.efw2" || { cat "$folder.efw2"; fail "the electronic W-2 file has no wages for the carpenter"; }
# Her box 1 as the file has it (the reader prints a record's code, its Social Security number, then its wages).
box1=$(sed -n 's/^RW 545211101 0*\([0-9][0-9]*\) .*/\1/p' "$folder.efw2")

# Run again, the demo keeps what the first run made and ends well: on a copy, since the browser tests
# take this folder as the first run left it.
again=$folder.again
rm -rf "$again"
cp -a "$folder" "$again"
"$tespr" demo "$again" >"$again.out" || { cat "$again.out"; fail "the demo run again failed"; }
grep -qxF "the carpenter's voucher: kept, e-mailed by an earlier run" "$again.out" || fail "the voucher was not kept"
grep -q "^W-2s of [0-9]*: kept$" "$again.out" || fail "the W-2 definition was not kept"
rm -rf "$again" "$again.out"

# Her box 1 and the 941's line 2 are what the posted checks add up to (sqlite3 over the company's database,
# money in cents, dates as day numbers from 28 December 1800): the gross without non-taxable pay, less the
# deductions exempt from federal income tax.
db=$folder/company.db
wages() { # WHERE clause over PRTRANS t -> cents
  sqlite3 "$db" "SELECT (SELECT COALESCE(SUM(t.GrossPay - t.NonTaxPay), 0) FROM PRTRANS t WHERE $1)
    - (SELECT COALESCE(SUM(d.AMOUNT), 0) FROM PRTDED d JOIN PRTRANS t ON t.TransID = d.TransID
       JOIN PRDED c ON c.DEDNUMBER = d.DedNumber WHERE c.ACCRUAL = 0 AND c.EXEMPTFEDTAX <> 0 AND $1)"
}
year=$(sed -n 's/^electronic W-2 file of \([0-9]*\): .*/\1/p' "$folder.out")
quarter=$(sed -n 's/^Form 941 of quarter \([1-4]\) of .*/\1/p' "$folder.out" | head -n 1)
checkyear="CAST(strftime('%Y', '1800-12-28', '+' || t.CheckDate || ' days') AS INTEGER) = $year"
checkquarter="(CAST(strftime('%m', '1800-12-28', '+' || t.CheckDate || ' days') AS INTEGER) + 2) / 3 = $quarter"
want=$(wages "t.EmployeeID = (SELECT EmployeeID FROM PREMP WHERE SSN = 545211101) AND $checkyear")
mismatches=
[ "$box1" = "$want" ] || mismatches="$mismatches; the carpenter's W-2 box 1 is $box1 cents, her checks' federal wages $want"
form941=$(files_of "Form 941 of quarter " | head -n 1)
line2=$(pdftotext -layout "$form941" - | sed -n 's/^ *2 *Wages, tips, and other compensation[^0-9]*\([0-9,]*\.[0-9][0-9]\).*/\1/p' | head -n 1 | tr -d ,.)
want=$(wages "$checkyear AND $checkquarter")
[ "$line2" = "$want" ] || mismatches="$mismatches; Form 941 line 2 is $line2 cents, the quarter's checks' federal wages $want"
[ -z "$mismatches" ] || fail "${mismatches#; }"
