// Print Check and OK of the handwritten check form: the checks both make, the instant check printed
// through the paycheck printing, its count and its posting log row, and the next check number of the
// payroll checking account, which only ever moves forward.
#include "time/handchecks/HandCheckForm.h"

#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/CONTROL.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/NETUSER.h"
#include "suite/tesdata/POSTLOG.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesgl/Tesgl.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace {

void beepFirst(Session& s)
{
    if (s.AUDIBLEBEEPS)
        s.ui().beep();
}

SYSTEMS companyRecord(Session& s)
{
    Alias<SYSTEMS> SYS(s);
    clear(SYS);
    setStored(On<SYSTEMS>(SYS));
    next(On<SYSTEMS>(SYS));
    return SYS;
}

std::string timesText(int times)
{
    if (times == 1)
        return "once";
    if (times == 2)
        return "twice";
    return std::to_string(times) + " times";
}

// A check number of digits only (blanks around them allowed), as a number.
std::optional<Decimal> numericCheckNumber(const std::string& number)
{
    std::string n = clip(number);
    n.erase(0, n.find_first_not_of(' ') == std::string::npos ? n.size() : n.find_first_not_of(' '));
    if (n.empty() || n.size() > 14 || !std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return Decimal(n);
}

void writeInstantCheckLog(HandCheckForm& f, const SYSTEMS& SYS)
{
    Session& s = f.s;
    Alias<POSTLOG> PLG(s);
    clear(PLG);
    PLG.Kind = "C";
    PLG.Text = instantCheckLogText(s, f.PRTH);
    PLG.UserID = s.USERID;
    PLG.Reference = 0;
    PLG.SystemsValue = SYS.Revision.value();
    Alias<CONTROL> CTRL(s);
    clear(CTRL);
    setStored(On<CONTROL>(CTRL));
    if (next(On<CONTROL>(CTRL)) == err::None)
        PLG.Installation = CTRL.Installation.str();
    PLG.SystemsDate = SYS.SystemsDate;
    const auto online = s.database()->count(schemaOf<NETUSER>());
    PLG.UsersOnline = static_cast<Byte>(std::clamp<long long>(online, 0, 255));
    PLG.Date_ = s.clock().today();
    PLG.Time_ = s.clock().clock();
    if (add(PLG) != err::None)
        message(s, errorText(s) + " Inserting PostLog", "", Icon::Exclamation);
}

// Offers to remember the number after this check's as the account's next; stored only forward, under a
// lock on a fresh read, so that a higher number another clerk stored meanwhile is kept.
void offerNextCheckNumber(HandCheckForm& f)
{
    Session& s = f.s;
    const SYSTEMS SYS = companyRecord(s);
    const auto number = numericCheckNumber(f.PRTH.CheckNo.str());
    if (!number)
        return;
    const Decimal nextNumber = *number + Decimal(1);
    const std::string account = clip(SYS.PRChecking.str());
    if (!ask(s,
             "Do you want the system to remember that " + nextNumber.toString() + " is the|" +
                 "next available check number for account " + account + "?",
             "Remember Check Number?"))
        return;
    const int rc = storeNextNumber(s, SYS.PRChecking.str(), nextNumber, false);
    if (rc == err::FileLocked)
        message(s, "Another user is numbering checks of account " + account + ".  The next check number was not stored.",
                "Check Number Not Stored", Icon::Exclamation);
    else if (rc != err::None)
        message(s, errorText(s) + " Saving GLMaster", "", Icon::Exclamation);
}

// How often the check was printed, as stored: another clerk may have printed it since this form read it.
Byte storedPrintCount(Session& s, const PRTIMHD& h)
{
    Alias<PRTIMHD> stored(s);
    stored.TimesheetID = h.TimesheetID;
    return get(stored, PRTH::KEYTIMESHEETID) == err::None ? stored.TimesPrinted : h.TimesPrinted;
}

// One more print, counted on the stored header under a lock so that two clerks printing one check count
// two, and the header as the window shows it, over whatever another clerk saved: it is what was printed.
int storePrint(Session& s, PRTIMHD& h)
{
    Transaction t(*s.database());
    if (int rc = begin<PRTIMHD>(s, t))
        return rc;
    const Byte printed = storedPrintCount(s, h);
    h.TimesPrinted = static_cast<Byte>(printed < 255 ? printed + 1 : printed);
    if (int rc = putOver(On<PRTIMHD>(s)))
        return rc;
    return t.commit();
}

} // namespace

bool grossMatchesDistribution(HandCheckForm& f)
{
    showHandCheckTotals(f);
    if (f.GROSSPAY == f.DISTTOTAL)
        return true;
    beepFirst(f.s);
    message(f.s, "The Total Gross Pay figure must match the |Total of all Pay Distributions.", "Entry Error!",
            Icon::Exclamation);
    f.w.window().select("?PRTH:NETPAY");
    return false;
}

bool requiredHeaderFields(HandCheckForm& f, const char* caption)
{
    const PRTIMHD& h = f.PRTH;
    const char* text = nullptr;
    const char* field = nullptr;
    if (clip(h.CheckNo.str()).empty()) {
        text = "Please enter a Check Number.";
        field = "?PRTH:CHECKNO";
    } else if (h.CHECKDATE.dayNumber() == 0) {
        text = "Please enter a Check Date.";
        field = "?PRTH:CHECKDATE";
    } else if (h.ENDDATE.dayNumber() == 0) {
        text = "Please enter a Pay Period End Date.";
        field = "?PRTH:ENDDATE";
    } else if (h.EmployeeID == 0 || !fetchEmployee(f.s, h.EmployeeID)) {
        text = "Please enter an Employee.";
        field = "?ENTEREDEMPLOYEE";
    }
    if (!text)
        return true;
    message(f.s, text, caption, Icon::Exclamation);
    f.w.window().select(field);
    return false;
}

std::string instantCheckLogText(Session& s, const PRTIMHD& h)
{
    std::string payee;
    Alias<PREMP> e(s);
    e.EmployeeID = h.EmployeeID;
    if (get(e, PRE::KEYEMPLOYEEID) == err::None) {
        const std::string middle = clip(e.Middle.str());
        payee = clip(e.FirstName.str()) + " " + (middle.empty() ? std::string() : sub(middle, 1, 1) + ". ") +
                clip(e.LastName.str());
        payee = std::string(utf8Left(payee, 32));
    }
    return "InstantCheck(PR)  Amount: " + clip(EDITCURRENCY(h.NETPAY.value(), "Amount")) + "  Payee: (" +
           std::to_string(h.EmployeeID) + ")" + clip(payee) + "  Check No: " + clip(h.CheckNo.str()) +
           "  Check Date: " + clip(left(format(h.CHECKDATE, "@d1")));
}

void printHandCheck(HandCheckForm& f)
{
    Session& s = f.s;
    PRTIMHD& PRTH = f.PRTH;
    const SYSTEMS SYS = companyRecord(s);
    if (!grossMatchesDistribution(f))
        return;
    if (PRTH.NETPAY.value().isZero()) {
        beepFirst(s);
        message(s, "This check has a total net amount of zero.  A check |cannot be printed for zero dollars",
                "No Amount Entered", Icon::Exclamation);
        return;
    }
    if (!requiredHeaderFields(f, "Cannot Print Check") || (f.request == InsertRecord && !employeeFreeInBatch(f)) ||
        !checkNumberAccepted(f))
        return;
    PRTH.TimesPrinted = storedPrintCount(s, PRTH);
    const bool first = PRTH.TimesPrinted == 0;
    const std::string question =
        first ? "This will print a check for the net amount shown on |the screen.  Before printing the check, make "
                "sure all |information on the screen is correct.||Are you sure you wish to print the check now?"
              : "This check has already been generated " + timesText(PRTH.TimesPrinted) + ".  |" +
                    "If you choose to reprint this check, be sure |" + "to void the existing check.  Are you sure you |" +
                    "wish to reprint the check?";
    if (message(s, question, first ? "Print Check?" : "Re-Print Check?", Icon::Question, "&Yes|&No", 2) != 1)
        return;
    const int choice = message(s, "How many copies of the check would you like to print?", "Indicate Number of Copies",
                               Icon::Question, "&1 Copy|&2 Copies|&3 Copies|&Alignment|&Cancel");
    if (choice == 4) {
        callProcedure(s, "PRINTALIGNMENTPRCHECK@F");
        return;
    }
    if (choice < 1 || choice > 3)
        return;

    // The count and the header are stored first: from here on the check is paid and its record stays.
    if (const int rc = storePrint(s, PRTH); rc != err::None) {
        message(s, err::text(rc) + " Saving PRTimHd", "", Icon::Exclamation);
    } else {
        f.printed = true;
        f.w.keepWorkSoFar();
        f.watchHeader();
    }

    postingGlobals(s).ACCOUNTFIELD = std::string(utf8Left(SYS.PRChecking.str(), 10));
    s.GLOBALREPORTLIMIT = std::to_string(PRTH.TimesheetID);
    callProcedure(s, "PRINTINSTANTCHECK@Fl", {ExportValue{static_cast<long long>(choice)}});
    s.GLOBALREPORTLIMIT = "0";

    writeInstantCheckLog(f, SYS);
    offerNextCheckNumber(f);
    s.DECIMALVARIABLE = Decimal();
    // Its log and the next check number stand with the printed check.
    if (f.printed)
        f.w.keepWorkSoFar();
}

bool handCheckOkChecks(HandCheckForm& f)
{
    Session& s = f.s;
    if (!grossMatchesDistribution(f))
        return false;
    // The check's lines stop belonging to a job timesheet; this stays even when OK is refused below.
    bool taxable = false;
    std::vector<ULong> attached;
    for (auto& l : checkLines(s, Long(f.PRTH.TimesheetID))) {
        if (l.NONTAXABLE == 0)
            taxable = true;
        if (l.JOBTIMESHEETID != 0)
            attached.push_back(l.DetailID);
    }
    for (ULong detail : attached) {
        Alias<PRTIMDET> d(s);
        d.DetailID = detail;
        if (get(d, PRTD::KEYDETAILID) != err::None)
            continue;
        d.JOBTIMESHEETID = 0;
        if (put(d) != err::None)
            message(s, errorText(s) + "Saving PRTimDet", "", Icon::Exclamation);
    }
    const PRTIMHD& h = f.PRTH;
    const bool taxes = !h.FEDERAL.value().isZero() || !h.STATE.value().isZero() || !h.LOCAL.value().isZero() ||
                       !h.SOCSEC.value().isZero() || !h.MEDICARE.value().isZero();
    if (taxes && !taxable) {
        message(s,
                "You have entered tax amounts but none of the entered|pay distribution line items are designated "
                "as'Taxable'.  |Please correct the situation.",
                "No Taxable Pay Distribution Line Items", Icon::Information);
        return false;
    }
    return requiredHeaderFields(f, "Cannot Save Check") && (f.request != InsertRecord || employeeFreeInBatch(f)) &&
           checkNumberAccepted(f);
}

} // namespace tespr
