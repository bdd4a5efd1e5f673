// Posting the printed checks (POSTTYPE 7): every transaction the check run stamped (paid status 2) is
// marked paid in the chosen fiscal period, and each check's payment is journalled from the bank account on
// the posting date. It runs inside the check run's transaction, which the caller then ends.
#include "suite/posting/PostingSteps.h"

#include <map>
#include <set>

#include "platform/runtime/Strings.h"
#include "suite/posting/PostedPay.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PRCPRINT.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

bool postPrintedChecks(Session& s, PostingGlobals& g, std::string& failure)
{
    Alias<GLFISCAL> fp(s);
    fp.FiscalPeriod = g.SELECTEDFISCALPERIOD;
    if (get(fp, GLF::KEYFISCALPERIODUP) != err::None) {
        failure = "Fiscal period " + std::to_string(g.SELECTEDFISCALPERIOD) +
                  " is not on file; the checks were not posted.";
        return false;
    }
    if (clip(fp.Status.view()) != "O") {
        failure = "Fiscal period " + std::to_string(g.SELECTEDFISCALPERIOD) +
                  " is closed to new transactions; the checks were not posted.";
        return false;
    }
    const std::string bank = clip(g.ACCOUNTFIELD);
    if (bank.empty()) {
        failure = "No checking account was given for the checks; they were not posted.";
        return false;
    }

    // What is held of the stamped transactions is their numbers, in the key's order (by employee): each
    // employee's are read, marked and journalled in turn, so that a long run never holds its records or
    // its ledger lines all at once.
    struct Stamped {
        UShort employee;
        Long trans;
    };
    std::vector<Stamped> stamped;
    {
        Alias<PRTRANS> t(s);
        eachRow(t, PRTR::KEYPAID, {std::int64_t(2)}, [&] {
            stamped.push_back({t.EmployeeID, t.TransID});
            return true;
        });
    }
    if (stamped.empty()) {
        failure = "No printed checks are waiting to be posted.";
        return false;
    }

    // The checks the run printed as direct-deposit vouchers: each is posted as one, whatever the employee's
    // setting says later.
    std::set<std::pair<unsigned, std::string>> vouchers;
    for (const PRCPRINT& p : walkPrintJob(s))
        if (clip(p.Type.view()) == "D")
            vouchers.emplace(p.EmployeeID, clip(p.CheckNumber.view()));

    const SYSTEMS company = companyRecord(s);
    SetupRows setup(s);
    const long number = nextJournalNumber(s);
    const Date date = g.OFFSETDATE.dayNumber() ? g.OFFSETDATE : s.clock().today();
    // One journal per check, carrying its number and employee, written once the employee's last
    // transaction is booked: the ledger rows follow in employee and check number order, as one journal.
    std::map<std::string, Journal> checks;
    int employeesPosted = 0;
    for (std::size_t at = 0; at < stamped.size(); ++at) {
        Alias<PRTRANS> row(s);
        row.TransID = stamped[at].trans;
        if (int rc = get(row, PRTR::KEYTRANSID); rc != err::None)
            return (failure = "A printed check's transaction could not be read (" + errorText(s) + ").", false);
        const std::string checkNo = clip(row.CheckNo.view());
        row.Paid = 1;
        row.FPPaid = g.SELECTEDFISCALPERIOD;
        row.FPPaidLabel = clip(fp.Label.view());
        row.PaidJournalNo = static_cast<Long>(number);
        row.CheckingAccount = bank;
        row.DirectDeposit = vouchers.count({row.EmployeeID, checkNo}) ? 1 : 0;
        if (!row.CheckDate.dayNumber())
            row.CheckDate = g.GLOBALDATE;
        if (int rc = put(row); rc != err::None)
            return (failure = "A printed check could not be marked paid (" + errorText(s) + ").", false);
        // Paid now: the pay joins the employee's year figures, and its deductions' running quarters follow
        // its check date.
        const PostedRows rows = postedRows(s, row.TransID);
        if (int rc = moveYearFigures(s, row, rows, 1, &setup); rc != err::None)
            return (failure = "A printed check's year figures could not be saved (" + errorText(s) + ").", false);
        if (int rc = moveDeductionQuarters(s, row, rows, row.PeriodEndDate); rc != err::None)
            return (failure = "A printed check's deductions could not be saved (" + errorText(s) + ").", false);

        auto& j = checks[checkNo];
        j.number = number;
        j.period = g.SELECTEDFISCALPERIOD;
        j.date = date;
        j.checkNo = checkNo;
        j.employee = row.EmployeeID;
        j.description = row.DirectDeposit ? "Direct Deposit" : "Payroll check";
        bookPayment(company, row, bank, j, 1, clip(g.DDCASHACCOUNT));

        // Of the employee's hundreds of fields, the one the posting sets: read and saved alone.
        Alias<PREMP> e(s);
        static const std::vector<int> lastPosted = columnsOf(&PREMP::FPLastPaycheckPosted);
        e.fileBuffer().columns = lastPosted;
        e.EmployeeID = row.EmployeeID;
        if (get(e, PRE::KEYEMPLOYEEID) == err::None && e.FPLastPaycheckPosted != g.SELECTEDFISCALPERIOD) {
            e.FPLastPaycheckPosted = g.SELECTEDFISCALPERIOD;
            if (int rc = put(e); rc != err::None)
                return (failure = "An employee's record could not be saved (" + errorText(s) + ").", false);
        }

        if (at + 1 < stamped.size() && stamped[at + 1].employee == stamped[at].employee)
            continue;
        for (auto& [checkNumber, journal] : checks)
            if (int rc = writeJournal(s, journal); rc != err::None)
                return (failure = "The checks' ledger rows could not be written (" + errorText(s) + ").", false);
        checks.clear();
        if (g.progress)
            g.progress(++employeesPosted, false);
    }
    // The company record names the journal, for the filing of the checks' PDFs that follows the posting.
    Alias<SYSTEMS> sys(s);
    set(sys.fileBuffer(), -1);
    if (next(sys) == err::None) {
        sys.PaycheckJournal = static_cast<ULong>(number);
        if (int rc = put(sys); rc != err::None)
            return (failure = "The company record could not be saved (" + errorText(s) + ").", false);
    }
    return true;
}

} // namespace tespr
