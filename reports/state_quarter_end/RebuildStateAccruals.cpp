// The taxable employer accruals of the state figures: the employer amounts of employer-accrual deductions
// not exempt from state tax, placed in the quarters of their checks and split over the states in which each
// check's wages were earned. The standard state report rebuilds them for its year before it gathers.
#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/state_quarter_end/StateFamily.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

namespace accrualrebuild {

constexpr const char* kCaption = "State Accruals";

struct Code {
    bool accrual = false, exemptFromState = false;
};

using Quarters = std::array<Decimal, 4>;
using EmployeeState = std::pair<std::uint16_t, std::string>;   // employee, state

// One check's shares of its accrual total, state by state in the order its lines name them. The divisor is
// the check's state wages, else the sum of its lines' (a check whose state wages are 0 would divide by
// nothing); with neither, every state but the last takes 0 and the last takes the whole.
std::vector<std::pair<std::string, Decimal>> shares(Session& s, const PRTRANS& t, const Decimal& total)
{
    std::vector<std::pair<std::string, Decimal>> states;   // LSQ: state and wages, in the order added
    Decimal lines;
    eachRow(s, PRDET::KEYTRANSID, [&](const PRDETAIL& d) {
        const std::string state = clip(d.State.view());
        auto at = std::find_if(states.begin(), states.end(), [&](auto& e) { return e.first == state; });
        if (at == states.end())
            states.emplace_back(state, d.StateWages.value());
        else
            at->second += d.StateWages;
        lines += d.StateWages;
    }, t.TransID);
    const Decimal divisor = !t.StateWages.value().isZero() ? t.StateWages.value() : lines;
    Decimal left = total;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (i + 1 == states.size()) {
            states[i].second = left;
            break;
        }
        const Decimal share = divisor.isZero() ? Decimal::fromParts(0, 2) : div(total * states[i].second, divisor, 2);
        states[i].second = share;
        left -= share;
    }
    return states;
}

} // namespace accrualrebuild

bool RebuildStateAccruals(Session& s, std::uint16_t year, std::chrono::milliseconds lockWait)
{
    using namespace accrualrebuild;
    std::map<std::uint16_t, Code> codes;   // DQ
    bool anyAccrual = false;
    Alias<PRDED> d(s);
    setStored(On<PRDED>(d));
    while (next(d) == err::None) {
        codes[d.DEDNUMBER] = {d.ACCRUAL == 1, d.EXEMPTSTATETAX == 1};
        anyAccrual |= d.ACCRUAL == 1;
    }
    if (!anyAccrual)
        return false;

    Transaction tx(*s.database());
    if (tx.begin({schemaOf<PRPRIORS>().table}, lockWait) != err::None) {
        message(s, "The taxable employer accruals of the state figures could not be brought up to date: another "
                   "user is changing the employees' state figures. The report shows the accruals as they were last built.",
                kCaption, Icon::Exclamation);
        return false;
    }

    // The year's checks; a voided check and its reversal are left out together, so that they add nothing.
    std::map<EmployeeState, Quarters> placed;
    const Date first = Date::fromYmd(year, 1, 1), last = Date::fromYmd(year, 12, 31);
    Alias<PRTRANS> t(s);
    set(t, PRTR::KEYTRANSID);
    while (next(t) == err::None) {
        if (t.CheckDate < first || t.CheckDate > last || t.Voided != 0)
            continue;
        Decimal total;
        eachRow(s, PRTRD::KEYTRANSID, [&](const PRTDED& line) {
            if (auto c = codes.find(line.DedNumber); c != codes.end() && c->second.accrual && !c->second.exemptFromState)
                total += line.MatchAmount;
        }, t.TransID);
        if (total.isZero())
            continue;
        const int quarter = (t.CheckDate.month() - 1) / 3;
        for (auto& [state, share] : shares(s, t, total)) {
            auto& q = placed[{t.EmployeeID, state}];
            q[quarter] += share;
        }
    }

    // Every state figure of the year takes its rebuilt accruals (none: 0); a share whose employee has no
    // figures for the state and year is not stored.
    std::vector<ULong> rows;
    Alias<PRPRIORS> p(s);
    set(p, PRPS::KEYRECORDID);
    while (next(p) == err::None)
        if (p.EarningsYear == year)
            rows.push_back(p.RECORDID);
    for (ULong id : rows) {
        p.RECORDID = id;
        if (get(p, PRPS::KEYRECORDID) != err::None)
            continue;
        Quarters q{};
        if (auto at = placed.find({p.EmployeeID, clip(p.StateID.view())}); at != placed.end())
            q = at->second;
        const Decimal ytd = q[0] + q[1] + q[2] + q[3];
        Dec<15, 2>* pairs[5][2] = {{&p.Q1StateTaxableAccrual, &p.Q1StateTaxableAccrualUser},
                                   {&p.Q2StateTaxableAccrual, &p.Q2StateTaxableAccrualUser},
                                   {&p.Q3StateTaxableAccrual, &p.Q3StateTaxableAccrualUser},
                                   {&p.Q4StateTaxableAccrual, &p.Q4StateTaxableAccrualUser},
                                   {&p.YTDStateTaxableAccrual, &p.YTDStateTaxableAccrualUser}};
        bool changed = false;
        for (int k = 0; k < 5; ++k)
            for (Dec<15, 2>* member : pairs[k]) {
                const Decimal v = k < 4 ? q[k] : ytd;
                if (member->value() != v) {
                    *member = v;
                    changed = true;
                }
            }
        if (changed && put(p) != err::None) {
            FileErrorMessage(s, " Rebuilding the state accruals");
            tx.rollback();
            return false;
        }
    }
    if (tx.commit() != err::None) {
        FileErrorMessage(s, " Rebuilding the state accruals");
        return false;
    }
    return true;
}

} // namespace tespr
