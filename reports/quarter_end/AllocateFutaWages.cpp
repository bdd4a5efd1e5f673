// The FUTA wage allocation of the federal quarter-end report: handwritten checks of the year posted
// without FUTA wages get them, up to what the employee's base leaves, spread over their pay lines; and
// every line's FUTA wages, up to the report's limit, go into its unemployment state's FUTA sums.
//
// Other clerks may run the same report at once. While an employee's base is not used up, each check is
// read again, given its FUTA wages and its lines counted in a transaction of its own over PRTRANS and
// PRDETAIL: a check that another run gave FUTA wages since this run's check list was taken keeps them,
// what it holds is taken off this run's base, and its lines are counted as that run left them, so two
// runs never give one check (or one employee's base) twice and both count the same.
#include "reports/quarter_end/FederalQuarterEndFigures.h"

#include <algorithm>
#include <optional>

#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr::federalquarter {

namespace futaallocation {

// The pay line of a handwritten check: its distribution line, which carries the check's pay. The posting
// writes the other kinds (hours 1, taxable other pay 3, non-taxable other pay 4, deduction 5, salary 6)
// with the FUTA wages it taxed; only a handwritten check may reach the report without them.
constexpr Byte kHandCheckPayLine = 2;

bool inWindow(int fp, int from, int to) { return fp >= from && fp <= to; }

void noteFailure(FutaRun& run, Session& s, const std::string& what)
{
    if (run.failed++ == 0)
        run.failure = errorText(s) + " " + what;
}

// Adds one line's FUTA wages, up to the limit left for the employee, to its state's sums.
void countLine(FutaRun& run, const PeriodBounds& p, int fpPaid, std::uint16_t employee, const PRDETAIL& line)
{
    auto entry = std::find_if(run.counted.begin(), run.counted.end(), [&](auto& c) { return c.first == employee; });
    if (entry == run.counted.end())
        entry = run.counted.insert(run.counted.end(), {employee, Decimal(0)});
    Decimal& counted = entry->second;
    if (!(counted < run.limit))
        return;
    const Decimal wages = line.FUTAWages;
    const Decimal amount = counted + wages > run.limit ? run.limit - counted : wages;
    counted += amount;
    auto rate = std::find_if(run.rates->begin(), run.rates->end(),
                             [&](const FutaStateRate& r) { return r.state == clip(line.UnempState.view()); });
    if (rate == run.rates->end())
        return;
    if (fpPaid == p.month1 || fpPaid == p.month2 || fpPaid == p.month3) {
        rate->quarterWages += amount;
        rate->quarterAmount += line.FedUnempAccr;
    }
    rate->yearWages += amount;
    rate->yearAmount += line.FedUnempAccr;
}

void countLines(FutaRun& run, const PeriodBounds& p, Session& s, const QuarterCheck& c)
{
    eachRow(s, PRDET::KEYTRANSID, [&](const PRDETAIL& line) {
        if (!line.FUTAWages.isZero())
            countLine(run, p, c.fpPaid, c.employee, line);
    }, c.transId);
}

// Gives one check its FUTA wages and spreads them over its pay lines, all or nothing; answers false when
// a write failed (and nothing of the check was written).
bool giveFutaWages(Session& s, FutaRun& run, Alias<PRTRANS>& check, const Decimal& allocation)
{
    check.FUTAWages = allocation;
    if (put(check) != err::None) {
        noteFailure(run, s, "Saving PRTrans");
        return false;
    }
    Decimal left = allocation;
    Alias<PRDETAIL> line(s);
    line.fileBuffer().prefix = {std::int64_t(check.TransID)};
    set(line, PRDET::KEYTRANSID);
    while (!left.isZero() && next(line) == err::None) {
        if (line.RecordType != kHandCheckPayLine)
            continue;
        const Decimal given = std::min(Decimal(line.Amount), left);
        line.FUTAWages = given;
        left -= given;
        if (put(line) != err::None) {
            noteFailure(run, s, "Saving PRDetail");
            return false;
        }
    }
    return true;
}

// One check of the window while the employee's base is not used up, in a transaction over the checks and
// their lines: read again, given FUTA wages when it is a handwritten check that still has none, and its
// lines counted as they then stand. Answers what came off the base: this run's allocation, or what
// another run gave the check since the check list was taken.
Decimal allocateCheck(Session& s, FutaRun& run, const PeriodBounds& p, const QuarterCheck& c, const Decimal& baseLeft)
{
    Transaction t(*s.database());
    if (begin<PRTRANS, PRDETAIL>(s, t) != err::None) {
        noteFailure(run, s, "Giving FUTA wages to PRTrans");
        countLines(run, p, s, c);
        return Decimal(0);
    }
    Decimal used;
    Alias<PRTRANS> check(s);
    check.TransID = c.transId;
    if (get(check, PRTR::KEYTRANSID) == err::None && check.Voided == 0) {
        if (!check.FUTAWages.isZero()) {
            used = Decimal(check.FUTAWages) - c.futaWages;
        } else {
            Alias<PRDETAIL> first(s);
            first.TransID = c.transId;
            const Decimal allocation = std::min(Decimal(check.GrossPay), baseLeft);
            if (get(first, PRDET::KEYTRANSID, 1) == err::None && first.RecordType == kHandCheckPayLine &&
                allocation > Decimal(0)) {
                if (!giveFutaWages(s, run, check, allocation)) {
                    t.rollback();
                    countLines(run, p, s, c);
                    return Decimal(0);
                }
                used = allocation;
            }
        }
    }
    countLines(run, p, s, c);
    if (t.commit() != err::None) {
        noteFailure(run, s, "Saving PRTrans");
        return Decimal(0);
    }
    return used;
}

} // namespace futaallocation

using namespace futaallocation;

void allocateFutaWages(Session& s, FutaRun& run, const PeriodBounds& p, const std::vector<const QuarterCheck*>& checks)
{
    Decimal baseLeft = run.base;
    for (const QuarterCheck* c : checks)
        if (inWindow(c->fpPaid, p.january - 1, p.month3 + 1))
            baseLeft -= c->futaWages;
    if (baseLeft < Decimal(0))
        baseLeft = Decimal(0);

    for (const QuarterCheck* c : checks) {
        if (!inWindow(c->fpPaid, p.first, p.month3))
            continue;
        if (baseLeft.isZero()) {
            countLines(run, p, s, *c);
            continue;
        }
        baseLeft -= allocateCheck(s, run, p, *c, baseLeft);
        if (baseLeft < Decimal(0))
            baseLeft = Decimal(0);
    }
}

} // namespace tespr::federalquarter
