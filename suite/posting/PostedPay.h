// What the timesheet posting and the check posting share: numbering, the ledger journal of a posting, and
// the year figures a posted transaction moves on (or, reversed, back).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/Records.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "platform/session/Session.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTFRNG.h"

namespace tespr {

struct PRTRANS;
struct SYSTEMS;

// A posted transaction's own rows as stored: its lines, deductions and fringes, in key order.
struct PostedRows {
    std::vector<PRDETAIL> lines;
    std::vector<PRTDED> deductions;
    std::vector<PRTFRNG> fringes;
};
PostedRows postedRows(Session& s, long trans);

// The setup rows a posting books by (deductions, fringes, states, localities), each read once per
// posting: the posting reads them for every employee, and nothing it writes changes them. A row not on
// file is kept cleared.
class SetupRows {
public:
    explicit SetupRows(Session& s) : s_(s) {}
    // Null when the deduction is not on file.
    const PRDED* deduction(unsigned number);
    const PRFRINGE& fringe(unsigned long number);
    const PRSTATE& state(const std::string& id);
    const PRLOCAL& locality(const std::string& id);

private:
    Session& s_;
    std::map<unsigned, std::optional<PRDED>> deductions_;
    std::map<unsigned long, PRFRINGE> fringes_;
    std::map<std::string, PRSTATE> states_;
    std::map<std::string, PRLOCAL> localities_;
};

// Calls `each` for every row with the key's first values; the walk stops when it answers false.
template <class R>
void eachRow(Alias<R>& a, KeyRef<R> key, std::vector<Value> prefix, const std::function<bool()>& each)
{
    auto& b = a.fileBuffer();
    b.prefix = std::move(prefix);
    set(b, key.index);
    while (next(a) == err::None)
        if (!each())
            break;
    b.prefix.clear();
}

// One posting's journal: amounts by account (debit positive), written as one ledger row per account.
struct Journal {
    long number = 0;
    std::uint16_t period = 0;
    Date date;
    std::string description;
    std::string checkNo;                 // the check's rows carry its number
    long employee = 0;
    std::map<std::string, Decimal> amounts;
    void post(const std::string& account, const Decimal& amount);
};

// The next journal number of the ledger and the next posted transaction number (within the posting's
// transaction, which holds both files).
long nextJournalNumber(Session& s);
long nextTransactionNumber(Session& s);

// Writes the journal's rows and moves the accounts' balances for its period. A status code.
int writeJournal(Session& s, Journal& j);

// Books a posted transaction (with its lines, deductions and fringes as stored) into a journal: wages and
// the employer's costs debited, withholdings, deductions, fringes and net pay credited; sign -1 reverses.
// `employeeAccount` is the employee's default account.
void bookTransaction(const SYSTEMS& company, const PRTRANS& t, const PostedRows& rows,
                     const std::string& employeeAccount, SetupRows& setup, Journal& j, int sign);
// Books the payment of a check: wages payable debited, the bank (a voucher's: the company's direct-deposit
// cash account) credited; sign -1 reverses.
void bookPayment(const SYSTEMS& company, const PRTRANS& t, const std::string& bank, Journal& j, int sign,
                 const std::string& depositCash = {});

// Moves the employee's year figures (the federal, state, locality and deduction year rows) by a paid
// transaction's part of them (addCheckFigures, YearFigures.h): they hold paid pay only, so a timesheet's
// move when its check is posted and a handwritten check's when it is posted; sign -1 takes them back.
// `setup` is the posting's, or null to read the deductions' setup afresh. A status code.
int moveYearFigures(Session& s, const PRTRANS& t, const PostedRows& rows, int sign, SetupRows* setup = nullptr);
// Moves the deductions' running quarters of the employee's deduction rows (moveEmployeeBalances) from the
// quarter of `from` to that of the transaction's check date: a check paid in another quarter than its period
// ended in. A status code.
int moveDeductionQuarters(Session& s, const PRTRANS& t, const PostedRows& rows, Date from);
// Moves the employee's own running figures by a posted transaction, paid or not: time off accrued and
// taken, and the deductions' quarter, year and balance on the employee's deduction rows. A status code.
int moveEmployeeBalances(Session& s, const PRTRANS& t, const PostedRows& rows, SetupRows& setup, int sign);
// Adds the earnings of a transaction's job lines to the cost to date of their job's cost codes (the
// budget warnings of the timesheet lines read it); sign -1 takes them back. A cost code not on file is
// passed over. A status code.
int moveJobCost(Session& s, const PostedRows& rows, int sign);
// Whether moveEmployeeBalances writes the employee's row (time off accrued or taken).
bool movesTimeOff(const PRTRANS& t);

// Accruals by the calendar ("Month", "Year" every `frequency` of them): the number of accruals that fall
// due by `payDate`, moving `next` (the next accrual date) past it; a negative `steps` moves `next` back
// that many accruals (a reversal). Other intervals, an empty date and a pay before it give 0.
int calendarAccruals(std::string_view interval, double frequency, Date& next, Date payDate);
void stepAccrualDate(std::string_view interval, double frequency, Date& next, int steps);

// The year-to-date wages the wage bases are measured against, before this posting.
struct YearWages {
    Decimal gross, ss, mc, futa, sui, suiEmployee, sdi;
    std::vector<long> unpaid;    // the year's transactions posted and not yet paid
};
// The year's wages so far: the year figures (paid pay) and the pay posted and not yet paid, each check in
// the year it was figured for (unpaid, the year its year-end mark names) and, for `state`'s bases, by what
// its lines charged to that state.
YearWages yearWages(Session& s, unsigned employee, int year, const std::string& state);
// What an employee's deduction has taken so far this year: the year figure and the unpaid transactions'.
Decimal deductionYear(Session& s, unsigned employee, unsigned deduction, int year, const std::vector<long>& unpaid);

// Whether what a deduction took lowered the wages of a tax it is marked (`flag`) exempt from.
bool wageTaxExempt(const PRDED& d, Byte flag);

// The company record, read once per posting.
SYSTEMS companyRecord(Session& s);
// The account a missing one falls back to: the company's "Missing Accounts" account.
std::string accountOr(const SYSTEMS& company, const std::string& account);

} // namespace tespr
