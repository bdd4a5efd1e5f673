// The state rates a timesheet line takes from the compensation, liability and state files.
#include "setup/taxtables/TaxTables.h"

#include <optional>

#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRSTLIAB.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRTIMDET.h"

namespace tespr {

namespace {

// Reads the row `fill` keys and copies its two rates into the line's pair.
template <class R, class Fill>
StateRateResult readRatePair(Session& s, StateRateRead how, KeyRef<R> key, Fill fill, double R::*employer,
                             double R::*employee, double& lineEmployer, double& lineEmployee)
{
    std::optional<Alias<R>> own;
    if (!how.fileBuffer)
        own.emplace(s);
    R& row = own ? static_cast<R&>(*own) : s.buffer<R>();
    fill(row);
    StateRateResult r;
    r.found = (own ? get(*own, key) : get(s, key)) == err::None;
    if (!r.found && !how.zeroWhenMissing)
        return r;
    const double er = r.found ? row.*employer : 0.0;
    const double ee = r.found ? row.*employee : 0.0;
    r.changed = lineEmployer != er || lineEmployee != ee;
    lineEmployer = er;
    lineEmployee = ee;
    return r;
}

} // namespace

StateRateResult readCompensationRates(Session& s, PRTIMDET& line, StateRateRead how)
{
    return readRatePair<PRSTWC>(
        s, how, PRSW::KEYSTATEWCID,
        [&](PRSTWC& w) {
            w.STATEID = line.WCState;
            w.WCID = line.WCID;
        },
        &PRSTWC::EMPLOYERRATE, &PRSTWC::EMPLOYEERATE, line.WCEMPLRRATE, line.WCEMPLERATE);
}

StateRateResult readLiabilityRates(Session& s, PRTIMDET& line, StateRateRead how)
{
    return readRatePair<PRSTLIAB>(
        s, how, PRSL::KEYSTATELBID,
        [&](PRSTLIAB& l) {
            l.STATEID = line.LBState;
            l.LBID = line.LiabID;
        },
        &PRSTLIAB::EMPLOYERRATE, &PRSTLIAB::EMPLOYEERATE, line.LBEMPLRRATE, line.LBEMPLERATE);
}

StateRateResult readUnemploymentRates(Session& s, PRTIMDET& line, std::string_view state, StateRateRead how)
{
    return readRatePair<PRSTATE>(
        s, how, PRS::KEYSTATEID, [&](PRSTATE& st) { st.StateID = state; }, &PRSTATE::UnempEmployerRate,
        &PRSTATE::UnempEmployeeRate, line.UnempEmplrRate, line.UnempEmpleRate);
}

} // namespace tespr
