// The check run of the paycheck options window: Print Checks, Preview and the alignment check. A run
// checks its settings, marks the clerk as printing (refused while another clerk of the company posts or
// prints), opens one transaction over the payroll and ledger files, prints through PRINTCHECKSERVER and
// hands the stamped checks to the posting service, which ends the transaction. Only a cancel (or the
// reprint window's undo, or a posting that left the transaction open) rolls it back here.
#include <algorithm>
#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "checks/paychecks/PaycheckWork.h"
#include "checks/paychecks/Paychecks.h"
#include "core/library/Library.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Picture.h"
#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/CHECKLOG.h"
#include "suite/tesdata/GLBANK.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/PRDDEP.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

void beep(Session& s)
{
    if (s.AUDIBLEBEEPS)
        s.ui().beep();
}

// The company record, read fresh (the run may have written it).
bool readCompany(Alias<SYSTEMS>& sys)
{
    clear(sys);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) == err::None)
        return true;
    clear(sys);
    return false;
}

std::optional<GLFISCAL> fiscalPeriod(Session& s, std::uint16_t period)
{
    Alias<GLFISCAL> f(s);
    f.FiscalPeriod = period;
    if (get(f, GLF::KEYFISCALPERIODUP) != err::None)
        return std::nullopt;
    return static_cast<GLFISCAL&>(f);
}

// Taxes worked out for a posting in January ('J') while the checks post to a December period, or the
// other way round: such a row cannot print in this period.
bool blocked(const PaycheckRow& row, int postingMonth)
{
    return (row.PAYMONTH == "J" && postingMonth == 12) || (row.PAYMONTH == "D" && postingMonth == 1);
}

// The first check the run would print whose taxes were figured with the wage bases of a year other than
// the check date's: a check is paid in the year it was figured for, or figured again by posting it anew.
struct OtherYearCheck {
    std::uint16_t employee = 0;
    Date periodEnd;
    int year = 0;
};
std::optional<OtherYearCheck> checkOfOtherYear(Session& s, const std::vector<PaycheckRow>& printed, Date checkDate)
{
    if (!checkDate.dayNumber())
        return std::nullopt;
    Alias<PRTRANS> t(s);
    t.fileBuffer().prefix = {std::int64_t(0)};
    set(t.fileBuffer(), PRTR::KEYPAID.index);
    while (next(t) == err::None) {
        if (t.Voided != 0 || std::none_of(printed.begin(), printed.end(),
                                          [&](const PaycheckRow& r) { return r.EMPID == t.EmployeeID; }))
            continue;
        if (const int year = basesYear(t); year != checkDate.year())
            return OtherYearCheck{t.EmployeeID, t.PeriodEndDate, year};
    }
    return std::nullopt;
}

int postingMonth(Session& s, std::uint16_t period)
{
    const auto f = fiscalPeriod(s, period);
    return f && f->EndDate.dayNumber() ? f->EndDate.month() : 0;
}

// What the MICR line of an account's checks is missing: "" none, else the caption of the message.
std::string missingBankNumbers(Session& s, const std::string& account)
{
    Alias<GLBANK> bank(s);
    bank.Account = account;
    const bool found = get(bank, GLBK::KEYACCOUNT) == err::None;
    if (!found || clip(bank.RoutingNumber.view()).empty())
        return "Missing Routing Number";
    if (clip(bank.BankAccountNumber.view()).empty())
        return "Missing Bank Account Number";
    return "";
}

std::string bankNumbersText(const std::string& missing, const std::string& which, const std::string& account)
{
    if (missing == "Missing Routing Number")
        return "The system has detected that the selected " + which +
               " does not contain a valid ABA Routing number. |"
               "Please correct this situation by selecting Accounts |from the General Ledger menu and providing a "
               "routing |number for Account " + clip(account) + ".";
    return "The system has detected that the selected " + which + " does not contain a bank account number. |"
           "Please correct this situation by selecting Accounts |from the General Ledger menu and providing the "
           "bank |account number for Account " + clip(account) + ".";
}

// A check on blank stock prints its MICR line from the routing and account numbers of the bank of the
// account it is drawn on, for paper checks and for vouchers alike. A refusal names the window's field of
// the account in `refusedAt`; when that field is empty, the message says it is the cause.
bool routingNumbersSet(Session& s, const CheckModule& m, const std::vector<PaycheckRow>& rows,
                       std::string* refusedAt)
{
    if (!blankStockFormat(clip(m.CHECKFORMAT)))
        return true;
    const bool checks = std::any_of(rows.begin(), rows.end(), [](const PaycheckRow& r) { return r.DD == 0; });
    const bool vouchers = std::any_of(rows.begin(), rows.end(), [](const PaycheckRow& r) { return r.DD == 1; });
    struct Drawn {
        bool drawn;
        const std::string& account;
        const char* which;
        const char* field;
        const char* label;
    };
    for (const Drawn& d : {Drawn{checks, m.checkingAccount, "check printing |account", "?LOC:CheckingAccount",
                                 "Checking Account"},
                           Drawn{vouchers, m.DDCASHACCOUNT, "Direct Deposit |Cash account", "?DDCASHACCOUNT",
                                 "Direct Deposit Cash"}}) {
        if (!d.drawn)
            continue;
        const std::string missing = missingBankNumbers(s, d.account);
        if (missing.empty())
            continue;
        std::string text = bankNumbersText(missing, d.which, d.account);
        if (clip(d.account).empty())
            text += "||The " + std::string(d.label) + " field of this window is empty: enter the account there.";
        if (refusedAt)
            *refusedAt = d.field;
        message(s, text, missing, Icon::Information);
        return false;
    }
    return true;
}

bool missingAccountsOnFile(Session& s, const std::string& text)
{
    Alias<SYSTEMS> sys(s);
    readCompany(sys);
    Alias<GLMASTER> gl(s);
    gl.Account = clip(sys.MissingAccounts.view());
    if (get(gl, GLM::KEYACCOUNT) == err::None)
        return true;
    message(s, text, "");
    return false;
}

// An employee paid in full by direct deposit must name one of their own bank accounts.
bool directDepositSetUp(Session& s, const std::vector<PaycheckRow>& rows)
{
    for (const PaycheckRow& row : rows) {
        if (row.FULLNAME.find("(Direct)") == std::string::npos)
            continue;
        Alias<PREMP> e(s);
        e.EmployeeID = row.EMPID;
        if (get(e, PRE::KEYEMPLOYEEID) != err::None || e.DirectDepositFullAmt != 1)
            continue;
        bool ok = false;
        const std::string number = clip(e.DirectDepAccountNumber.view());
        if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos && number.size() < 10) {
            Alias<PRDDEP> bank(s);
            bank.RECORDID = static_cast<std::uint32_t>(std::stoul(number));
            ok = get(bank, PRDD::KEYRECORDID) == err::None && bank.EMPLOYEEID == row.EMPID;
        }
        if (ok)
            continue;
        message(s,
                "Direct Deposit Setup has not been completed properly|for Employee " +
                    cutTo("(" + std::to_string(row.EMPID) + ") " + clip(e.FullName.view()), 32) + ".|" +
                    "Select Employees from the Payroll menu, select this|" +
                    "employee, and click Change. On the Rates tab, click|" +
                    "the Direct Deposit Information button. Specify which|" +
                    "employee bank account will receive the direct deposit|" + "funds.",
                "Incomplete Setup Detected", Icon::Information);
        return false;
    }
    return true;
}

// The laser print position of the company follows the window's choice.
void storePrintPosition(Session& s, const CheckModule& m)
{
    static const char* const heights[] = {"Normal", "Higher", "Lower", "Lowest"};
    const auto it = std::find(std::begin(heights), std::end(heights), clip(m.PRINTHEIGHT));
    const int position = it == std::end(heights) ? 0 : int(it - std::begin(heights));
    Alias<SYSTEMS> sys(s);
    if (!readCompany(sys) || sys.LaserPrintHeight == position)
        return;
    sys.LaserPrintHeight = static_cast<Byte>(position);
    if (put(sys) != err::None)
        FileErrorMessage(s, " Saving Systems");
}

// While a run stands: its posting mark, and its transaction as the posting service finds it. Both end
// with the run, however it ends. The host's close-all (the clerk signing out, the page gone, the server
// stopping) that closes one of the run's windows is noted, and the run ends itself at its next step, undone
// (see hostClosesRun).
struct RunHold {
    explicit RunHold(Session& session) : s(session)
    {
        windowSettings(s).mustClose = 0;   // no close-all is pending as the run begins
    }

    Session& s;
    Transaction run{*s.database()};
    bool marked = false;

    ~RunHold()
    {
        postingGlobals(s).checkRun = nullptr;
        if (run.active())
            run.rollback();
        if (marked && releasePosting(s) != err::None && std::uncaught_exceptions() == 0) {
            try {
                FileErrorMessage(s, " Saving NetUser");
            } catch (...) {
                // The run is over either way; a message that cannot be shown must not end the process.
            }
        }
    }
};

// The start of both runs: the mark, the print position, the data check and the transaction. The mark
// comes first: the company record is among the files a standing run holds, so a clerk refused for another
// clerk's run must not wait on it.
// `drawn`: the rows a run that keeps its numbers will print (none for a preview), whose numbers are
// checked once the mark is held and before any file of the run is locked.
bool begin(Session& s, CheckModule& m, RunHold& hold, const std::string& failedText,
           const std::vector<PaycheckRow>* drawn = nullptr)
{
    const PostingMark mark = markPosting(s, printingPaychecksActivity);
    if (mark.busy) {
        message(s, busyText(s, *mark.busy, "You may print checks when they are finished."), "Please Wait ...",
                Icon::Information);
        return false;
    }
    if (!mark.started) {
        message(s, "Another station is starting a posting at this moment.|Please try again shortly.",
                "Please Wait ...", Icon::Information);
        return false;
    }
    hold.marked = true;
    if (!mark.saved)
        FileErrorMessage(s, " Saving NetUser");
    // Under the mark nobody else draws checks: the numbers read now are the ones this run may take.
    if (drawn && !m.numbers.current(s, m, std::any_of(drawn->begin(), drawn->end(), [](const PaycheckRow& r) {
            return r.DD == 1;
        })))
        return false;
    sweepLeftCheckPdfs(s);
    storePrintPosition(s, m);

    auto& g = postingGlobals(s);
    g.CLOSEALL = 0;
    callProcedure(s, "DATAINTEGRITYPROGRESS@F");
    if (g.CLOSEALL == 9) {
        g.CLOSEALL = 0;
        return false;
    }

    if (hold.run.begin(checkRunFiles(), std::chrono::seconds(5)) != err::None) {
        message(s, failedText, "File Logout Failed", Icon::Exclamation);
        return false;
    }
    g.checkRun = &hold.run;
    return true;
}

void sortPayList(CheckModule& m)
{
    std::stable_sort(m.pay.begin(), m.pay.end(),
                     [](const PaycheckRow& a, const PaycheckRow& b) { return clip(a.SORTNAME) < clip(b.SORTNAME); });
}

AfterCheckRun endedRun(Session& s) { return hostClosesRun(s) ? AfterCheckRun::Close : AfterCheckRun::RebuildLists; }

// A run undone after its print job drew numbers: none of them was posted, so the window's next Print
// starts at the accounts' stored next numbers.
AfterCheckRun undoneRun(Session& s, CheckModule& m)
{
    m.numbers.readChecks(s, m);
    m.numbers.readVouchers(s, m);
    m.numbers.lastCheck = m.numbers.lastVoucher = Decimal();
    return endedRun(s);
}

// "Are you sure?" after a cancel in a paper prompt or the print job; Yes undoes the run's transaction.
bool cancelConfirmed(Session& s, RunHold& hold)
{
    if (hostClosesRun(s)) {
        if (hold.run.active())
            hold.run.rollback();
        return true;
    }
    if (!ask(s, "Are you sure you want to cancel this|check run?", "Confirm Cancel"))
        return false;
    if (hold.run.active() && hold.run.rollback() != err::None)
        message(s, "The system was unable to properly Undo |the check posting, please call for |technical support",
                "ROLLBACK failed, P/R Check Posting", Icon::Exclamation);
    return true;
}

// A paper prompt; false when the clerk cancelled it and confirmed the cancel.
bool paperLoaded(Session& s, CheckModule& m, RunHold& hold, const char* paper)
{
    m.PAPERTOLOAD = paper;
    for (;;) {
        m.CANCELCHECKRUN = 0;
        callProcedure(s, "SWAPPAPERWINDOW@F");
        if (m.CANCELCHECKRUN != 1 && !hostClosesRun(s))
            return true;
        if (cancelConfirmed(s, hold))
            return false;
    }
}

void logCheckRun(Session& s)
{
    Alias<CHECKLOG> log(s);
    clear(log);
    log.Module = "PR";
    log.RunDate = s.clock().today();
    log.UserID = clip(s.USERID);
    log.RunFlag = 1;
    log.Number2 = 0;
    log.Number3 = 0;
    if (add(log) != err::None)
        FileErrorMessage(s, " Inserting CheckLog");
}

AfterCheckRun printChecks(Session& s, std::string* refusedAt)
{
    auto& m = checkModule(s);
    auto& g = postingGlobals(s);
    const bool selected = m.SELECTEMPLOYEES == 1;

    if (!selected && m.unpaid.empty()) {
        message(s, "No timesheets have been posted for paycheck printing.", "Cannot Print Checks",
                Icon::Information);
        return AfterCheckRun::Stay;
    }
    if ((!selected && m.unpaid.empty() && m.pay.empty()) || (selected && m.pay.empty())) {
        message(s, "No employees have been selected |for paycheck printing.", "No Employees Selected",
                Icon::Exclamation);
        return AfterCheckRun::Stay;
    }

    // Rows whose taxes were worked out for the other side of the year end print another time.
    const int month = postingMonth(s, m.POSTINGFP);
    std::vector<PaycheckRow> printed = selected ? m.pay : std::vector<PaycheckRow>{};
    if (!selected) {
        std::string monthName;
        for (const PaycheckRow& row : m.unpaid) {
            if (!blocked(row, month)) {
                printed.push_back(row);
                continue;
            }
            monthName = row.PAYMONTH == "J" ? "January" : "December";
        }
        const std::string why = "that the checks were to be posted to " + monthName + ". ";
        const std::string remedy = "be posted to the selected fiscal period. Please either change the|"
                                   "fiscal period to " + monthName + " or void the timesheets and re-post them|"
                                   "with the proper tax setting.";
        if (printed.empty()) {
            message(s, "Taxes for all employees were calculated based on YOUR INDICATION|" + why +
                           "The checks CANNOT |" + remedy,
                    "Checks Must Be Posted to " + monthName, Icon::Exclamation);
            return AfterCheckRun::Stay;
        }
        if (printed.size() != m.unpaid.size() &&
            message(s, "Checks will not be printed for the employees showing in Gray in the |list box. ||"
                       "Taxes for these employees were calculated based on YOUR INDICATION|" + why +
                           "These checks CANNOT |" + remedy + "||" +
                           "Do you want to proceed and print the authorized checks at this time?",
                    "Proceed with Printing Authorized Checks?", Icon::Question, "&Proceed|&Cancel") != 1)
            return AfterCheckRun::Stay;
    }

    if (const auto other = checkOfOtherYear(s, printed, m.CHECKDATE)) {
        std::string who = "(" + std::to_string(other->employee) + ")";
        Alias<PREMP> e(s);
        e.EmployeeID = other->employee;
        if (get(e, PRE::KEYEMPLOYEEID) == err::None && !clip(e.FullName.view()).empty())
            who = clip(e.FullName.view()) + " " + who;
        const std::string year = std::to_string(other->year);
        message(s, "The taxes of the check of " + who + " for the period ending " + trim(format(other->periodEnd, "@d2")) +
                       "|were calculated with the wage bases of " + year + ". It CANNOT be dated |" +
                       trim(format(m.CHECKDATE, "@d2")) + ". Please either choose a check date in " + year +
                       "|or void the timesheet and re-post it in the year the check is paid.",
                "Check Date in Another Year", Icon::Exclamation);
        return AfterCheckRun::Stay;
    }
    if (!routingNumbersSet(s, m, printed, refusedAt))
        return AfterCheckRun::Stay;

    const auto period = fiscalPeriod(s, m.POSTINGFP);
    if (!period) {
        beep(s);
        message(s, "The selected Fiscal Period is invalid.  |Please select a valid period.", "Invalid Fiscal Period");
        return AfterCheckRun::Stay;
    }
    if (clip(period->Status.view()) != "O") {
        beep(s);
        message(s, "The Selected Fiscal Period is closed to |new transactions.  Please enter a new |fiscal period.",
                "Closed Fiscal Period");
        return AfterCheckRun::Stay;
    }
    {
        Alias<SYSTEMS> sys(s);
        readCompany(sys);
        if (Decimal(long(m.POSTINGFP)) > sys.CurrentFP.value()) {
            beep(s);
            const std::string label = clip(period->Label.view());
            if (ask(s, "  A future Fiscal Period (" + std::to_string(m.POSTINGFP) + " - " + label + ")|" +
                           "was selected.||" + "Would you like to set the Current Fiscal Period |" +
                           "to this new Fiscal Period?",
                    "Future Fiscal Period", 1)) {
                sys.CurrentFP = Decimal(long(m.POSTINGFP));
                sys.CurrentFPLabel = label;
                if (put(sys) != err::None)
                    FileErrorMessage(s, " Saving Systems");
            }
        }
    }
    if (m.CHECKDATE < period->StartDate || m.CHECKDATE > period->EndDate) {
        if (!ask(s, "The selected check date does not fall |within the selected fiscal period.  |"
                    "Are you sure you wish to proceed?",
                 "Date - Fiscal Period Mismatch", 2))
            return AfterCheckRun::Stay;
    }
    m.POSTINGYEAR = Decimal(long(period->StartDate.dayNumber() ? period->StartDate.year() : 0));

    if (!missingAccountsOnFile(s, "The ''Missing Accounts'' account specified |in your accounting setup screen "
                                  "is not a valid General Ledger account.  This check |run cannot proceed until "
                                  "the situation is |remedied."))
        return AfterCheckRun::Stay;
    if (!directDepositSetUp(s, printed))
        return AfterCheckRun::Stay;

    RunHold hold{s};
    if (!begin(s, m, hold, "The system could not process your check printing request, please call support.",
               &printed))
        return AfterCheckRun::Stay;

    if (!selected) {
        std::vector<PaycheckRow> kept;
        for (PaycheckRow& row : m.unpaid)
            (blocked(row, month) ? kept : m.pay).push_back(std::move(row));
        m.unpaid = std::move(kept);
        sortPayList(m);
    }

    g.SELECTEDFISCALPERIOD = m.POSTINGFP;
    m.ALIGNMENTTEST = 0;
    m.DISABLEPRINTFROMPREVIEW = 0;
    g.ACCOUNTFIELD = cutTo(m.checkingAccount, 10);
    if (!paperLoaded(s, m, hold, "C"))
        return endedRun(s);

    logCheckRun(s);
    m.CHECKRUNUNDONE = 0;
    m.numbers.lastCheck = m.numbers.lastVoucher = Decimal();

    for (;;) {
        s.DECIMALVARIABLE = Decimal(0);
        m.CANCELCHECKRUN = 0;
        callProcedure(s, "PRINTCHECKSERVER@F");
        if (m.buildRefused) {
            // The builder said which check cannot print; nothing of the run is kept.
            if (hold.run.active())
                hold.run.rollback();
            return AfterCheckRun::RebuildLists;
        }
        if (m.CANCELCHECKRUN == 1 || hostClosesRun(s)) {
            if (cancelConfirmed(s, hold))
                return undoneRun(s, m);
            continue;
        }
        Alias<SYSTEMS> sys(s);
        readCompany(sys);
        if (sys.PRCheckCopies > 1)
            break;
        if (ask(s, "Did all checks print properly?", "Paycheck Printing"))
            break;
        m.REPRINTSKIPPED = 0;
        callProcedure(s, "CHECKREPRINTWINDOW@F");
        if (m.CHECKRUNUNDONE == 1 || m.REPRINTSKIPPED == 1 || hostClosesRun(s))
            break;
    }
    if (m.CHECKRUNUNDONE == 1 || hostClosesRun(s))
        return AfterCheckRun::Close;   // the reprint window undid the run (RunHold ends what it left open)

    if (!paperLoaded(s, m, hold, "P"))
        return undoneRun(s, m);

    payrollGlobals(s).POSTTYPE = 7;
    g.GLOBALDATE = m.CHECKDATE;
    g.ACCOUNTFIELD = cutTo(m.checkingAccount, 10);
    g.DDCASHACCOUNT = cutTo(m.DDCASHACCOUNT, 12);
    s.DECIMALVARIABLE = Decimal(0);
    // The PDF filing and the voucher e-mail belong to the stubs and e-mail module; a host without it
    // posts the checks all the same (so these two names are looked up, not required of the table).
    const auto callWhenEntered = [](Session& session, const std::string& name) {
        if (procedureExists(session, name))
            callProcedure(session, name);
    };
    // The next numbers go with the posting, in its transaction: a refused posting or a killed run leaves
    // the accounts' numbers as they were. So does the filing of the checks' PDFs: no check is posted
    // without its filed copy.
    if (m.numbers.store(s, m)) {
        g.upkeep = [&callWhenEntered](Session& session) { callWhenEntered(session, "ATTACHPAYCHECKPDFS@F"); };
        callProcedure(s, "POSTINGCONTROL@F");
        g.upkeep = nullptr;
    } else {
        payrollGlobals(s).POSTTYPE = 0;   // undone below, as a refused posting
    }

    if (payrollGlobals(s).POSTTYPE != 99) {
        // Nothing of a run whose posting failed stays stamped, whoever ended its transaction; the clerk
        // holds printed checks that were never posted.
        if (hold.run.active() && hold.run.rollback() != err::None) {
            message(s, "The system was unable to properly Undo |the check posting, please call for |"
                       "technical support",
                    "ROLLBACK failed, P/R Check Posting", Icon::Exclamation);
            return AfterCheckRun::Close;
        }
        message(s, "The checks were printed but not posted; the check run was undone.|"
                   "Please destroy the printed checks and print them again.",
                "Checks Not Posted", Icon::Exclamation);
        return AfterCheckRun::Close;
    }

    if (!m.vouchers.empty() && clip(m.CHECKFORMAT) != "Quillon") {
        s.DECIMALVARIABLE = Decimal(0);
        s.REPORTFILTER = "Paychecks";
        callWhenEntered(s, "EMAILVOUCHERS@F");
    }
    return AfterCheckRun::Close;
}

AfterCheckRun preview(Session& s, std::string* refusedAt)
{
    auto& m = checkModule(s);
    auto& g = postingGlobals(s);
    const bool selected = m.SELECTEMPLOYEES == 1;

    if (!routingNumbersSet(s, m, selected ? m.pay : m.unpaid, refusedAt))
        return AfterCheckRun::Stay;
    if ((!selected && m.unpaid.empty() && m.pay.empty()) || (selected && m.pay.empty())) {
        beep(s);
        message(s, "No employees have been selected for paycheck printing.", "No Employees Selected",
                Icon::Exclamation);
        return AfterCheckRun::Stay;
    }
    if (!missingAccountsOnFile(s, "The ''Missing Accounts'' account specified in your |accounting setup screen "
                                  "is not a valid General |Ledger account.  This check run cannot proceed |"
                                  "until the situation is remedied."))
        return AfterCheckRun::Stay;

    RunHold hold{s};
    if (!begin(s, m, hold, "The system could not process your check |printing request, please call support."))
        return AfterCheckRun::Stay;

    if (!selected) {
        for (PaycheckRow& row : m.unpaid)
            m.pay.push_back(std::move(row));
        m.unpaid.clear();
        sortPayList(m);
    }

    const auto period = fiscalPeriod(s, m.POSTINGFP);
    m.POSTINGYEAR = Decimal(long(period && period->StartDate.dayNumber() ? period->StartDate.year() : 0));
    g.SELECTEDFISCALPERIOD = m.POSTINGFP;
    m.ALIGNMENTTEST = 0;
    m.PAPERTOLOAD = "C";
    callProcedure(s, "SWAPPAPERWINDOW@F");   // a preview has nothing to cancel
    if (hostClosesRun(s))
        return AfterCheckRun::Close;

    m.CHECKRUNUNDONE = 0;
    s.DECIMALVARIABLE = Decimal(0);
    g.ACCOUNTFIELD = cutTo(m.checkingAccount, 10);
    m.DISABLEPRINTFROMPREVIEW = m.PREVIEWCHECKS == 1 ? 0 : 1;
    const std::uint8_t previewChecks = m.PREVIEWCHECKS;
    // A preview draws no number: both sequences are put back and nothing is stored.
    const CheckNumbers::Place numbers = CheckNumbers::place(m);
    m.PREVIEWCHECKS = 1;
    callProcedure(s, "PRINTCHECKSERVER@F");
    CheckNumbers::rewind(m, numbers);
    m.numbers.lastCheck = m.numbers.lastVoucher = Decimal();
    m.PREVIEWCHECKS = previewChecks;
    if (hostClosesRun(s))
        return AfterCheckRun::Close;

    m.PAPERTOLOAD = "P";
    callProcedure(s, "SWAPPAPERWINDOW@F");

    payrollGlobals(s).POSTTYPE = 7;
    g.GLOBALDATE = m.CHECKDATE;
    g.ACCOUNTFIELD = cutTo(m.checkingAccount, 10);
    g.DDCASHACCOUNT = cutTo(m.DDCASHACCOUNT, 12);
    s.DECIMALVARIABLE = Decimal(1);
    callProcedure(s, "POSTINGCONTROL@F");
    // Nothing of a preview is kept, whatever the posting service did (RunHold rolls back what is open).
    return AfterCheckRun::RebuildLists;
}

AfterCheckRun alignmentCheck(Session& s)
{
    auto& m = checkModule(s);
    storePrintPosition(s, m);
    PRINTALIGNMENTPRCHECK(s);
    if (ask(s, "Do you wish to increase the Next |Available Check Number by 1?", "Increase Check Number?"))
        m.FIRSTCHECK += Decimal(1);
    return AfterCheckRun::Stay;
}

} // namespace

bool hostClosesRun(Session& s) { return windowSettings(s).mustClose != 0; }

void endRunWhenHostCloses(WindowManager& w, Session& s)
{
    w.before(EventKind::CloseDown, "", [&s](const UiEvent&) {
        windowSettings(s).mustClose = 1;
        return Proceed;
    });
}

AfterCheckRun runChecks(Session& s, CheckRunKind kind, std::string* refusedAt)
{
    // The job's PDFs hold pay: once the run has filed and mailed them, or ends any other way, none stays.
    struct RemoveJobPdfs {
        Session& s;
        ~RemoveJobPdfs() { removeCheckPdfs(s); }
    } removeAtEnd{s};
    // Whatever this run finds to print, what a killed run left in its private folder goes first.
    sweepDeadTempFolders();
    switch (kind) {
    case CheckRunKind::Print: return printChecks(s, refusedAt);
    case CheckRunKind::Preview: return preview(s, refusedAt);
    case CheckRunKind::Alignment: return alignmentCheck(s);
    }
    return AfterCheckRun::Stay;
}

} // namespace tespr
