// One check's working values made into its print record: name and number texts, deduction and fringe
// slots, the twelve stub lines, the amount in words, the bank and MICR lines, the stub message, and the
// history copy. Every layout prints these fields as they stand.
#include <algorithm>
#include <filesystem>
#include <optional>

#include "checks/paychecks/CheckBuilder.h"
#include "checks/paychecks/Paychecks.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLBANK.h"
#include "suite/tesdata/PRCHIST.h"
#include "suite/tesdata/PRCPRINT.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace {

// Turns one check's working values into the fields the layouts print, then adds the record and its
// history copy. BuildCheckStub works on a copy of CheckWork: it fills the deduction and fringe
// slots, derives year-to-date net pay, the words, the totals entry and the stub lines, and hands
// the result to WritePrintRecord. The order matters, because the deduction pass adds to the total
// that net pay subtracts, and the stub lines need the totals entry. The name texts and check
// number come from fillEmployeeTexts and must already be in the check. Hours or rates too large
// for the stub end the build before a record is written.
const Decimal maxStubHours = Decimal(std::string_view("999.99"));
const Decimal maxStubRate = Decimal(std::string_view("9999.999"));


// Zeros go in front up to the width, so "42" at width 5 gives "00042". Digits already at or over
// the width come back whole, so a long number is not cut.
std::string zeroPadded(std::string_view digits, std::size_t width)
{
    std::string t = clip(digits);
    return t.size() < width ? std::string(width - t.size(), '0') + t : t;
}

// An M layout folds deduction slots 8 to 12 into the other slot.
bool isMLayout(const CheckModule& m)
{
    // Under QUILLON the form file's name tells the layout; otherwise the format setting is itself
    // the name that is tested.
    const std::string& code = upper(m.CHECKFORMAT) == "QUILLON" ? m.CHECKFORMFILE : m.CHECKFORMAT;
    const auto at = code.find("90");
    // A name containing "90" is decided by the character four places on from the 9, as the M in
    // "9012M". The size test keeps a short name from being read past its end. Names without "90"
    // must match one of the three below exactly.
    if (at != std::string::npos)
        return at + 4 < code.size() && (code[at + 4] == 'M' || code[at + 4] == 'm');
    const std::string c = clip(code);
    return c == "Magnetic-M" || c == "MagneticMC" || c == "MagneticMB";
}

// Must run once on a fresh copy of the check. The other slot is reset here, but the deduction
// totals are added to, so a second pass over the same CheckWork would count every withheld amount
// twice.
void fillDeductionSlots(CheckWork& w, bool mLayout)
{
    w.otherName.clear();
    w.otherWTD = w.otherYTD = Decimal();
    // The order decides which deductions get a named slot and which run over into the other slot.
    // Type comes first, then id, so the same set of deductions lands in the same places on each
    // copy.
    std::stable_sort(w.DQ.begin(), w.DQ.end(), [](const StubDeduction& a, const StubDeduction& b) {
        return a.DEDUCTIONTYPE != b.DEDUCTIONTYPE ? a.DEDUCTIONTYPE < b.DEDUCTIONTYPE : a.DEDUCTIONID < b.DEDUCTIONID;
    });
    int n = 0;
    for (const auto& e : w.DQ) {
        // A deduction with nothing now and nothing this year uses up no slot. One with only a
        // year-to-date amount still gets its place on the stub.
        if (e.DEDUCTIONWTD.isZero() && e.DEDUCTIONYTD.isZero())
            continue;
        // Cash and non-taxable fringes show on the stub but were never withheld.
        if (!e.DEDUCTIONNAME.starts_with("^") && !e.DEDUCTIONNAME.starts_with("*Cash")) {
            w.TotalDeductionsWTD += e.DEDUCTIONWTD;
            w.TotalDeductionsYTD += e.DEDUCTIONWTD;
        }
        // The counter runs over shown deductions, so the thirteenth and later ones gather in the
        // other slot. DEDUCTIONYTD does not yet hold this check's amount, which is why it is added
        // in: 300 before and 25 now prints 325.
        if (n < 12) {
            w.deductionName[n] = e.DEDUCTIONNAME;
            w.deductionWTD[n] = e.DEDUCTIONWTD;
            w.deductionYTD[n] = e.DEDUCTIONYTD + e.DEDUCTIONWTD;
        } else {
            w.otherName = cutTo("MORE...", 5);
            w.otherWTD += e.DEDUCTIONWTD;
            w.otherYTD += e.DEDUCTIONYTD + e.DEDUCTIONWTD;
        }
        ++n;
    }
    if (!mLayout)
        return;
    // Slots 8 to 12 are indexes 7 to 11. The search starts at index 8, because slot 8 in use by
    // itself can move to the other slot under its own name and needs no summing.
    bool lower = !w.otherWTD.isZero();
    for (int i = 8; i < 12; ++i)
        lower = lower || !w.deductionWTD[i].isZero();
    if (lower) {
        w.otherName = "MORE.";
        // The sum starts at slot 8 and adds to what the other slot already holds from the
        // thirteenth deduction on. With 10, 20 and 30 in slots 8 to 10 and no overflow, the other
        // slot shows 60.
        for (int i = 7; i < 12; ++i) {
            w.otherWTD += w.deductionWTD[i];
            w.otherYTD += w.deductionYTD[i];
        }
    } else if (!w.deductionWTD[7].isZero()) {
        // Just one deduction is past the seventh, so the other slot carries its real name instead
        // of "MORE.".
        w.otherName = w.deductionName[7];
        w.otherWTD = w.deductionWTD[7];
        w.otherYTD = w.deductionYTD[7];
    }
}

void fillFringeSlots(CheckWork& w)
{
    int n = 0;
    for (const auto& f : w.FQ) {
        if (f.FRINGEWTD.isZero() && f.FRINGEYTD.isZero())
            continue;
        // The test comes after the skip of empty fringes, so the eight slots go to the first eight
        // with an amount, in the order the queue holds them.
        if (n == 8)
            break;
        w.fringeName[n] = f.DESCRIPTION;
        w.fringeWTD[n] = f.FRINGEWTD;
        w.fringeYTD[n] = f.FRINGEYTD;
        ++n;
    }
}

void addTotalsEntry(CheckWork& w, const StubOptions& o)
{
    // A second copy of the check gets the same totals, not the first copy's added in.
    std::erase_if(w.RQ, [](const RateEntry& e) { return e.TOTALFLAG != 0; });
    RateEntry t;
    t.TOTALFLAG = 1;
    // By job, the totals entry takes the check's own total hours, so FillStubRateLines later finds
    // no hours left over for its "Other Pay:" line. Otherwise the entry sums the listed rates, and
    // any hours outside them show up as that difference.
    if (o.stubLinesByJob) {
        t.HOURS = w.totalHours;
        t.PAY = w.totalLinePay;
    } else {
        for (const auto& e : w.RQ) {
            t.HOURS += e.HOURS;
            t.PAY += e.PAY;
        }
    }
    w.RQ.push_back(t);
}

// Remaining hours of one time-off class, and what was taken this year.
std::string timeOffText(Decimal remaining, bool showZero, std::string_view title, const Decimal& ytdHours,
                        const Decimal& ytdDollars, bool withTaken)
{
    // A negative balance is printed as it is only when zero balances are shown too; otherwise it
    // becomes zero, and the test below then leaves the remaining text out.
    if (remaining.sign() < 0 && !showZero)
        remaining = Decimal();
    std::string text;
    if (!remaining.isZero() || showZero)
        text = clip(title) + " Hours Remaining: " + plain(remaining);
    // The taken part does not depend on the remaining part: someone with no hours left still sees
    // what was taken, as long as that is not zero.
    if (withTaken && !ytdHours.isZero())
        text = clip(text) + "   " + clip(title) + " Taken YTD: " + plain(ytdHours) + " Hours (" +
               clip(left(format(ytdDollars, "@n$-15.2"))) + ")";
    return text;
}

// Gives the smaller of two balances: hours earned less this period's, and the yearly limit less
// everything taken this year. With 80 earned, 8 taken now, a limit of 100 and 40 taken before, the
// first is 72 and the second 100 - 48 = 52, so 52 is returned. A limit of zero means no limit.
Decimal remainingHours(double earned, const Decimal& takenThisPeriod, const Decimal& yearlyLimit,
                       const Decimal& takenThisYear)
{
    Decimal remaining = (Decimal::fromDouble(earned) - takenThisPeriod).round(2);
    if (!yearlyLimit.isZero()) {
        const Decimal left = (yearlyLimit - (takenThisYear + takenThisPeriod)).round(2);
        if (left < remaining)
            remaining = left;
    }
    return remaining;
}

// For both time-off classes, a company setting of zero leaves the class out, 2 adds the hours
// taken this year, and other values show the remaining hours alone.
std::string vacationSickMessage(const CheckWork& w)
{
    const SYSTEMS& sys = w.company;
    const PREMP& e = w.employee;
    std::string text;
    if (sys.PRVACATIONONSTUB != 0)
        text = timeOffText(remainingHours(e.VacEarned, e.WTDVacHours, e.VacAnnualMax, w.ytdVacHours),
                           sys.SHOWZEROVACATIONONSTUB != 0, sys.VacationTitle.view(), w.ytdVacHours,
                           w.ytdVacDollars, sys.PRVACATIONONSTUB == 2);
    if (sys.PRSICKPAYONSTUB != 0) {
        const std::string sick =
            timeOffText(remainingHours(e.SickEarned, e.WTDSickHours, e.SickAnnualMax, w.ytdSickHours),
                        sys.SHOWZEROSICKPAYONSTUB != 0, sys.SickTitle.view(), w.ytdSickHours, w.ytdSickDollars,
                        sys.PRSICKPAYONSTUB == 2);
        if (!sick.empty())
            text = clip(text) + "   " + sick;
    }
    return left(clip(text), 200);
}

// Stub lines and time-off hours that do not fit the record's fields stop the run: a cut figure on a
// check is worse than no check.
bool stubFits(Session& s, const CheckWork& w)
{
    auto refuse = [&](const std::string& what) {
        message(s,
                "The check of employee " + std::to_string(w.employee.EmployeeID) + " " + clip(w.name) + " has " +
                    what + ", more than a check stub can hold.|No checks were printed.",
                "Check Stub Too Large", Icon::Exclamation);
        return false;
    };
    // Sizes are compared without their sign, so a large negative correction is refused like a
    // large positive figure. The lines must already be filled, or there is nothing here to test.
    for (const auto& l : w.lines) {
        if (l.hours.abs() > maxStubHours)
            return refuse(plain(l.hours) + " hours on one stub line (at most 999.99)");
        if (l.rate.abs() > maxStubRate)
            return refuse("a rate of " + plain(l.rate) + " on one stub line (at most 9,999.999)");
    }
    for (const Decimal* h : {&w.VacationHrsWTD, &w.SickHrsWTD, &w.PensionHrsWTD})
        if (h->abs() > maxStubHours)
            return refuse(plain(*h) + " hours of time off (at most 999.99)");
    return true;
}

} // namespace

void fillEmployeeTexts(Session& s, CheckWork& w)
{
    const PREMP& e = w.employee;
    const auto& m = checkModule(s);
    std::string name = clip(e.FirstName.view()) + " ";
    const std::string middle = trim(e.Middle.view());
    if (!middle.empty())
        name += cutTo(middle, 1) + ". ";
    name += clip(e.LastName.view());
    if (!blankText(e.Suffix.view()))
        name += ", " + clip(e.Suffix.view());
    // The cut name is what the later texts use, so the name line built below holds at most these
    // 30 characters of it.
    w.name = cutTo(name, 30);

    const std::string city =
        cutTo(clip(e.City.view()) + ", " + clip(e.State.view()) + "  " + clip(e.Zip.view()), 40);
    w.address1 = cutTo(e.Address1.view(), 40);
    // The city line moves up when there is no second address line, leaving address3 empty rather
    // than a gap in the middle.
    if (!blankText(e.Address2.view())) {
        w.address2 = cutTo(e.Address2.view(), 40);
        w.address3 = city;
    } else {
        w.address2 = city;
        w.address3.clear();
    }

    // The employee's own setting wins: 1 prints the full number, 2 only its last digits, 3 none.
    // Any other value leaves the choice to the company's setting, where anything but 1 or 2 prints
    // none.
    int mode = e.SSONCHECK == 1 ? 1 : e.SSONCHECK == 2 ? 2 : e.SSONCHECK == 3 ? 0 : -1;
    if (mode < 0)
        mode = w.company.SSONCHECK == 1 ? 1 : w.company.SSONCHECK == 2 ? 2 : 0;
    const std::string ssn = ssnDigits(e.SSN);
    std::string line = "(" + std::to_string(e.EmployeeID) + ") " + clip(w.name);
    if (mode == 1)
        line += "  " + ssn.substr(0, 3) + "-" + ssn.substr(3, 2) + "-" + ssn.substr(5);
    else if (mode == 2)
        line += "  XXX-XX-" + ssn.substr(5);
    w.nameLine = cutTo(line, 50);

    const std::string number = CheckNumbers::next(m).toString();
    // Vouchers carry their prefix and the bare number, so 12 with prefix "DD" is "DD12"; in other
    // passes 12 becomes "00012".
    w.checkNumber = m.CHECKPASS == "Vouchers" ? clip(m.VOUCHERNUMBERPREFIX) + number : zeroPadded(number, 5);
}

void FillStubRateLines(CheckWork& w, const StubOptions& o)
{
    w.lines = {};
    // The totals entry sorts last, since the loop below stops when it meets it. Rates run from
    // most hours down, then by higher rate and higher pay; by job, the stable sort keeps the
    // existing order within one job.
    std::stable_sort(w.RQ.begin(), w.RQ.end(), [&](const RateEntry& a, const RateEntry& b) {
        if (a.TOTALFLAG != b.TOTALFLAG)
            return a.TOTALFLAG < b.TOTALFLAG;
        if (o.stubLinesByJob)
            return clip(a.JOBID) < clip(b.JOBID);
        if (a.HOURS != b.HOURS)
            return a.HOURS > b.HOURS;
        if (a.RATE != b.RATE)
            return a.RATE > b.RATE;
        return a.PAY > b.PAY;
    });
    const Decimal gross = w.TaxableWTD + w.NonTaxableWTD;
    // Ten entries at most leave room for the ending. A totals entry at index 9 can need "Other
    // Pay:" there, the separator at 10 and the totals at 11, the last of the twelve lines.
    for (std::size_t n = 0; n < 10 && n < w.RQ.size(); ++n) {
        const RateEntry& e = w.RQ[n];
        if (!e.TOTALFLAG) {
            std::string text = e.TYPE;
            if (!o.stubLinesByJob && e.MATCH == 1)
                text = cutTo(clip(text) + " (Match)", 40);
            w.lines[n] = {e.HOURS, e.RATE, e.PAY, text};
            continue;
        }
        auto separatorAndTotals = [&](std::size_t at, const Decimal& hours, const Decimal& pay) {
            w.lines[at].text = "------------------------TOTALS------------------------";
            w.lines[at + 1].hours = hours;
            w.lines[at + 1].pay = pay;
        };
        // Pay that no listed line explains gets a line of its own, so the stub adds up to gross.
        // With 40 hours and 800.00 listed, 45 total hours and 900.00 gross, "Other Pay:" shows 5
        // hours and 100.00, and the totals show 45 and 900.00. The union layout gets the other pay
        // but no separator or totals.
        if (e.PAY != gross) {
            const Decimal otherHours = w.totalHours - e.HOURS;
            const Decimal otherPay = gross - e.PAY;
            w.lines[n] = {otherHours, Decimal(), otherPay, "Other Pay:"};
            if (!o.unionStubLayout)
                separatorAndTotals(n + 1, e.HOURS + otherHours, e.PAY + otherPay);
        } else if (!o.unionStubLayout) {
            separatorAndTotals(n, e.HOURS, e.PAY);
        }
        break;
    }
}

void FillAmountInWords(Session& s, CheckWork& w, const StubContext&)
{
    // The setup file is looked for in the suite's INI folder, or in the session's current folder
    // when none is set. Without the setting the language is English.
    const std::string& folder = suiteSettings(s).INIPATH;
    const IniFile ini((folder.empty() ? s.currentFolder : std::filesystem::path(folder)) / "ZWSetup.ini");
    const std::string language = clip(ini.getString("Norvane Tessaro", "Check Language", "English"));
    if (language == "French") {
        // The layout that called the builder still needs its report id in REPORTFILTER.
        const Decimal mode = s.DECIMALVARIABLE;
        const std::string reportFilter = s.REPORTFILTER;
        // The French procedure takes its amount from DECIMALVARIABLE and leaves the words in
        // REPORTFILTER. Both are shared session fields, so their values are saved before the call
        // and put back after the words are copied out.
        s.DECIMALVARIABLE = w.NetPayWTD;
        s.REPORTFILTER.clear();
        callProcedure(s, "NUM2WORDSFRENCH@F");
        w.words = cutTo(s.REPORTFILTER, 120);
        s.DECIMALVARIABLE = mode;
        s.REPORTFILTER = reportFilter;
        return;
    }
    // Any other language takes English words: never an earlier check's.
    w.words = cutTo(AmountToWords(w.NetPayWTD, w.company.CurrencyFormat == 0), 120);
}

// Number "000123", routing "123456780" and account "9999999" give "C000123C A123456780A9999999C".
// Trailing blanks are clipped so that none fall inside a group.
std::string micrLine(std::string_view longCheckNumber, std::string_view routing, std::string_view account)
{
    return "C" + clip(longCheckNumber) + "C A" + clip(routing) + "A" + clip(account) + "C";
}

// Needs exactly nine digits once outer blanks are trimmed. They are weighted 3, 7, 1 in turn and
// the sum must be a multiple of ten: 123456780 gives 3+14+3+12+35+6+21+56+0 = 150 and passes.
bool routingNumberValid(std::string_view routing)
{
    const std::string r = trim(routing);
    if (r.size() != 9 || !std::all_of(r.begin(), r.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    static const int weights[] = {3, 7, 1, 3, 7, 1, 3, 7, 1};
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += (r[i] - '0') * weights[i];
    return sum % 10 == 0;
}

// An alignment print uses made-up bank details and reads no bank record. When the posting account
// has no bank record, the routing and account numbers are set blank and the bank lines stay empty.
void FillBankLines(Session& s, PRCPRINT& r, BuildMode mode)
{
    std::array<std::string, 4> lines;
    if (mode == BuildMode::Alignment) {
        lines = {"First Bogus Bank", "123 Testcheck Lane", "City, ST  99999", ""};
        r.ABARouting = "123456780";
        r.BankAccount = "9999999";
    } else {
        Alias<GLBANK> bank(s);
        bank.Account = padTo(postingGlobals(s).ACCOUNTFIELD, 10);
        if (get(bank, GLBK::KEYACCOUNT) == err::None) {
            const std::string city = clip(bank.BankCity.view());
            lines = {bank.BankName.str(), bank.BankAddress1.str(), bank.BankAddress2.str(),
                     (city.empty() ? "" : city + ", ") + clip(bank.BankState.view()) + "  " + bank.BankZip.str()};
            r.ABARouting = bank.RoutingNumber.view();
            r.BankAccount = bank.BankAccountNumber.view();
        } else {
            r.ABARouting = "";
            r.BankAccount = "";
        }
    }
    // Blank lines close up from the top.
    for (std::size_t i = 0; i < 3; ++i)
        if (blankText(lines[i]))
            for (std::size_t j = i; j < 3; ++j)
                std::swap(lines[j], lines[j + 1]), lines[j + 1].clear();
    r.BankLine1 = lines[0];
    r.BankLine2 = lines[1];
    r.BankLine3 = lines[2];
    r.BankLine4 = lines[3];
}

int WritePrintRecord(Session& s, CheckWork& w, const StubContext& c)
{
    auto& m = checkModule(s);
    PRCPRINT r{};

    // Outside a check run the record is always "P", with no look at how the employee is paid.
    if (c.mode != BuildMode::CheckRun) {
        r.Type = "P";
    } else {
        // The check's own employee was read for its build; another's is read for the two fields that say how
        // it is paid.
        const UShort id = c.payRow ? c.payRow->EMPID : w.employee.EmployeeID;
        // This may come to point into the optional below, which is therefore declared outside the
        // if: it has to live until the two deposit fields have been read.
        const PREMP* paid = &w.employee;
        std::optional<Alias<PREMP>> other;   // made only for another employee's check
        if (id != w.employee.EmployeeID) {
            static const std::vector<int> paidBy = columnsOf(&PREMP::DirectDeposit, &PREMP::DirectDepositFullAmt);
            other.emplace(s);
            // Names the two columns wanted before the read, so the buffer's other employee fields
            // are not to be relied on.
            other->fileBuffer().columns = paidBy;
            other->EmployeeID = id;
            get(*other, PRE::KEYEMPLOYEEID);
            paid = &*other;
        }
        const PREMP& e = *paid;
        // Both deposit fields must be 1 and paychecks not forced for "D". Everyone else gets "P"
        // when net pay is above zero and "V" when it is zero or negative.
        if (e.DirectDepositFullAmt == 1 && e.DirectDeposit == 1 && !m.FORCEPAYCHECKS)
            r.Type = "D";
        else
            r.Type = w.NetPayWTD.sign() > 0 ? "P" : "V";
    }
    r.CheckNumber = w.checkNumber;
    const std::string number = clip(w.checkNumber);
    // Numbers of up to five characters are padded to six, so "00123" becomes "000123"; longer ones
    // stay as they are.
    r.LongCheckNumber = number.size() > 5 ? number : zeroPadded(number, 6);
    FillBankLines(s, r, c.mode);

    std::string fringe = w.taxableFringe ? "*Taxable Fringe" : "";
    if (w.nonTaxableFringe)
        fringe = clip(fringe) + " ^Non-Taxable Fringe";
    r.FringeMessage = left(fringe);
    r.VacationSickMessage = vacationSickMessage(w);
    std::string note = clip(m.USERMESSAGE) + "     " + clip(r.VacationSickMessage.view()) + "     " +
                       r.FringeMessage.str();
    // Left-justified again because an empty user message would leave the joining blanks in front.
    note = left(note);
    if (c.payRow) {
        if (c.payRow->TAGGED && !blankText(m.TAGGEDPAYCHECKMESSAGE))
            note = clip(note) + "  " + clip(m.TAGGEDPAYCHECKMESSAGE);
        if (!blankText(c.payRow->MESSAGE))
            note = clip(note) + "  " + clip(c.payRow->MESSAGE);
    }
    r.PaycheckMessage = left(note);
    // Must follow FillBankLines, which puts the routing and account numbers into the record.
    r.MICRLine = micrLine(r.LongCheckNumber.view(), r.ABARouting.view(), r.BankAccount.view());

    r.CheckDate = m.CHECKDATE;
    r.PeriodEndDate = w.periodEnd;
    r.NetAmountInWords = w.words;
    r.EmployeeID = w.employee.EmployeeID;

    r.RegularHoursWTD = w.RegularHoursWTD;
    r.RegularHoursYTD = w.RegularHoursYTD;
    r.OvertimeHoursWTD = w.OvertimeHoursWTD;
    r.OvertimeHoursYTD = w.OvertimeHoursYTD;
    r.PremiumHoursWTD = w.PremiumHoursWTD;
    r.PremiumHoursYTD = w.PremiumHoursYTD;
    r.TaxableWTD = w.TaxableWTD;
    r.TaxableYTD = w.TaxableYTD;
    r.NonTaxableWTD = w.NonTaxableWTD;
    r.NonTaxableYTD = w.NonTaxableYTD;
    r.EICWTD = w.EICWTD;
    r.EICYTD = w.EICYTD;
    r.TotalPayWTD = w.TotalPayWTD;
    r.TotalPayYTD = w.TotalPayYTD;
    r.TotalDeductionsWTD = w.TotalDeductionsWTD;
    r.TotalDeductionsYTD = w.TotalDeductionsYTD;
    r.NetPayWTD = w.NetPayWTD;
    r.NetPayYTD = w.NetPayYTD;
    r.FedTaxWTD = w.FedTaxWTD;
    r.FedTaxYTD = w.FedTaxYTD;
    r.FicaWTD = w.FicaWTD;
    r.FicaYTD = w.FicaYTD;
    r.StateTaxWTD = w.StateTaxWTD;
    r.StateTaxYTD = w.StateTaxYTD;
    r.LocalTaxWTD = w.LocalTaxWTD;
    r.LocalTaxYTD = w.LocalTaxYTD;
    // The slots point at the numbered fields inside r, so the loops below write straight into it.
    // They have to finish before r is copied to the session buffer.
    const PrintRecordSlots slot = slotsOf(r);
    for (int i = 0; i < 12; ++i) {
        *slot.deductionWTD[i] = w.deductionWTD[i];
        *slot.deductionYTD[i] = w.deductionYTD[i];
        *slot.deductionName[i] = w.deductionName[i];
    }
    r.OtherDeductionsWTD = w.otherWTD;
    r.OtherDeductionsYTD = w.otherYTD;
    r.DeductionNameOther = w.otherName;
    r.EmpNameNumberSSN = w.nameLine;
    r.FullName = w.name;
    r.Address1 = w.address1;
    r.Address2 = w.address2;
    r.Address3 = w.address3;
    r.VacationWTD = w.VacationWTD;
    r.VacationHrsWTD = w.VacationHrsWTD;
    r.SickWTD = w.SickWTD;
    r.SickHrsWTD = w.SickHrsWTD;
    r.PensionWTD = w.PensionWTD;
    r.PensionHrsWTD = w.PensionHrsWTD;
    for (int i = 0; i < 8; ++i) {
        *slot.fringeName[i] = w.fringeName[i];
        *slot.fringeWTD[i] = w.fringeWTD[i];
        *slot.fringeYTD[i] = w.fringeYTD[i];
    }
    for (int i = 0; i < 12; ++i) {
        *slot.hours[i] = w.lines[i].hours;
        *slot.rate[i] = w.lines[i].rate;
        *slot.pay[i] = w.lines[i].pay;
        *slot.rateText[i] = w.lines[i].text;
    }

    // Comes after the amount in words is set, because a direct deposit voucher replaces that text.
    if (clip(r.Type.view()) == "D") {
        r.NetAmountInWords = "Non-Negotiable Direct Deposit Voucher For:";
        r.NonNegotiable = "**** Non-Negotiable ****";
    }
    r.Reserved = 0;
    // addPrintRecord gets only the session, so the record has to be in its buffer first. A failed
    // add is reported, the history copy is still attempted and the result stays 0.
    s.buffer<PRCPRINT>() = r;
    if (addPrintRecord(s) != err::None)
        FileErrorMessage(s, " Inserting PRCPrint");

    // The history keeps a copy of every record; a failure here is not the clerk's to act on.
    Alias<PRCHIST> h(s);
    h = historyOf(r);
    add(h);
    return 0;
}

int BuildCheckStub(Session& s, CheckWork& check, const StubContext& c)
{
    // Each copy of a check is built from the same values: the slots and totals add into a copy of them.
    CheckWork w = check;
    fillDeductionSlots(w, isMLayout(checkModule(s)));
    fillFringeSlots(w);
    // Has to wait for fillDeductionSlots, which adds this check's deductions to the year-to-date
    // total subtracted here.
    w.NetPayYTD = w.TaxableYTD + w.NonTaxableYTD - w.TotalDeductionsYTD;
    FillAmountInWords(s, w, c);
    addTotalsEntry(w, c.options);
    FillStubRateLines(w, c.options);
    // A result of 1 tells the caller that the stub was refused; neither the print record nor the
    // history copy has been added at that point.
    if (!stubFits(s, w))
        return 1;
    return WritePrintRecord(s, w, c);
}

} // namespace tespr
