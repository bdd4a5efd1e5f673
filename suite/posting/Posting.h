// The suite's posting service: what the batch window and the check run call to post pay. POSTINGCONTROL
// with POSTTYPE 1 posts the tagged timesheet batches gross to net; with POSTTYPE 7 it posts (or, for a
// preview, undoes) the checks a check run stamped. It answers POSTTYPE 99 when it posted; any other value
// means nothing was posted, and the reason has been shown.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"

namespace tespr {

class Session;
class Transaction;
struct PRDED;
struct PRDETAIL;
struct PRTRANS;

// The data library's globals the posting is handed, one set per session.
struct PostingGlobals {
    std::vector<std::uint32_t> TAGQUE;   // batches to post, ascending
    std::string BADTYPE;                 // '!' when a void reaches back into a closed period
    std::uint16_t SELECTEDFISCALPERIOD = 0;
    Date OFFSETDATE;                     // posting date of the checks
    Date GLOBALDATE;                     // check date
    std::string ACCOUNTFIELD;            // bank account the checks are drawn on (10)
    std::string DDCASHACCOUNT;           // the run's direct-deposit cash account (12); blank: the company's
    int CLOSEALL = 0;                    // 9 from DATAINTEGRITYPROGRESS: the check run must not start
    int PERMISSIONGRANTED = 0;           // 1 from GETPOSTINGCLEARANCE: the other clerks have let go
    // The check run's open transaction, which the check posting ends; null when the run began none.
    Transaction* checkRun = nullptr;
    // Told after each employee a timesheet posting has written (kept false) and once more when the
    // posting is kept (true): a host's progress display of a long posting.
    std::function<void(int employees, bool kept)> progress;
    // The after-posting upkeep of a timesheet posting (repeating batches, job headers) or of a check posting
    // (the filing of the checks' PDFs), set by the host before it posts: run inside the posting's
    // transaction, so that a kill keeps both or neither.
    // Taken by the posting that runs it.
    std::function<void(Session&)> upkeep;
    // While a posting's one write is open (true), what its upkeep tells the clerk waits in `told` until the
    // posting is kept: no message waits for the clerk while the write holds the database.
    bool writing = false;
    std::vector<std::function<void()>> told;
    int postedEmployees = 0;             // of the last timesheet posting
    long postedJournal = 0;              // journal number of the last timesheet posting kept; 0 none
};
PostingGlobals& postingGlobals(Session& s);

// The files one timesheet posting writes, all in its one transaction.
// Tells the clerk now, or once the posting whose one write is open is kept (never when it is undone).
void tellAfterPosting(Session& s, std::function<void()> tell);
const std::vector<std::string>& batchPostingFiles();
// The files of the check run's transaction, which the check posting ends.
const std::vector<std::string>& checkRunFiles();

// The regular hours a pay period holds under the company's weekly limit (limit x 52 / periods): the proof
// listing marks what lies above it and the posting converts that to overtime. None when the limit is 0 or
// 999 (the test switched off) or the employee has no pay periods.
std::optional<Decimal> periodHourLimit(int weeklyLimit, int payPeriods);

// The year whose wage bases a posted check was figured with: the year of its period end, moved by its
// year-end mark (PRTR:PayMonth 'J' figured for the January after it, 'D' for the December before it). The
// check run dates a check in that year only.
int basesYear(const PRTRANS& t);
// The mark a check figured with the bases of `year` carries for its period end: "J", "D" or blank.
std::string payMonthMark(Date periodEnd, int year);

// The date a transaction's figures belong to: its check date, and until it is paid its period end. The
// year figures, their quarters and the wage bases of a year all go by it (a void's by the voided check's).
Date payDate(const PRTRANS& t);

// The state a line's unemployment is charged to: its own unemployment state, else the state it was worked in.
std::string chargedState(const PRDETAIL& line);

// Whether what a deduction takes is wages exempt from federal unemployment: a standard deduction marked
// exempt from it, a section 125 plan no more than any other. A deduction figured on net comes after the
// taxes and lowers no wages. The check's FUTA wages, the year's wages exempt from FUTA and Form 940's
// exempt payments all count by it, so that they agree.
bool exemptFromFuta(const PRDED& d);

// What the posting keeps in the posted rows' amounts, as the reports read them: a line's pay is its
// earnings and its amount (other pay, salary), and a deduction line pays nothing; a check's PRTR:GrossPay
// holds its non-taxable pay too.
Decimal linePay(const PRDETAIL& line);
// The hours a posted line was worked, as the check counts them: only a line paid by the hour (an hours
// line or a handwritten check's distribution line) has any. The hours fields of other pay and salary
// lines hold the units their amount was paid by (a pay package's hours, days or miles), which the check's
// hours leave out; every report that sums hours worked reads them through here, so no hour counts twice.
struct LineHours {
    Decimal reg, ovt, prem;
    Decimal total() const { return reg + ovt + prem; }
};
LineHours hoursWorked(const PRDETAIL& line);
Decimal grossBeforeNonTaxable(const PRTRANS& t);

void POSTINGCONTROL(Session& s);
// Offers a copy of the company's payroll and ledger files before a posting.
void PREPOSTBACKUP(Session& s);
// Asks the other clerks of the company who were alerted to a posting for their leave; PERMISSIONGRANTED
// answers.
void GETPOSTINGCLEARANCE(Session& s);
// Checks the posted pay the check run prints from; CLOSEALL 9 when the run must not start.
void DATAINTEGRITYPROGRESS(Session& s);

} // namespace tespr

// The posting mark, which the batch posting and the check run share.
#include "suite/posting/PostingLock.h"
