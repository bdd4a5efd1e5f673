// The selection of posted pay lines for an EEO definition: date mode walks the date key from the first
// date and stops after the last; fiscal-period mode walks the check-number key between the first checks
// posted in the periods; then the converted-history, job and code tests.
#include "reports/eeo/EeoSelection.h"

#include "core/definitions/Definitions.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRWC.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr::eeo {

namespace {

bool listed(const std::vector<std::string>& members, std::string_view value)
{
    const std::string v = clip(value);
    for (const std::string& m : members)
        if (clip(m) == v)
            return true;
    return false;
}

bool inRange(std::string_view value, std::string_view from, std::string_view to, std::size_t width)
{
    const std::string v = padTo(value, width), f = padTo(from, width), t = padTo(to, width);
    return f <= v && v <= t;
}

bool codePasses(int selector, std::string_view code, std::string_view from, std::string_view to,
                const std::vector<std::string>& members)
{
    if (selector == 1)
        return inRange(code, from, to, 8);
    if (selector == 2)
        return listed(members, code);
    return true;
}

// The first check posted in `period` or later: its number, or none.
std::optional<long> firstCheckFrom(Session& s, long period)
{
    if (period > 65535)
        return std::nullopt;
    for (auto& t : walk(s, PRTR::KEYFPPOSTED).where(&PRTRANS::FPPosted, Condition::Ge, UShort(period)))
        return long(t.TransID);
    return std::nullopt;
}

} // namespace

Mode selectionMode(PRLIMITS& d)
{
    if (d.SELECTEDDATES != 1) {
        d.DATEFROM = Date();
        d.DATETO = Date();
    }
    if (d.SELECTEDDATES != 0)
        return Mode::Dates;
    if (d.SELECTEDFP != 0)
        return Mode::FiscalPeriods;
    return Mode::All;
}

void walkSelectedLines(Session& s, const PRLIMITS& d, const EeoRun& run, const SelectionRules& rules,
                       const std::function<bool(const PRDETAIL&, const std::string&)>& take,
                       const std::function<void()>& read)
{
    const bool noExecutives = executivesExcluded(s);
    std::map<std::uint16_t, bool> executive;
    const bool byWc = clip(d.REPORTBASEDON.view()) != "C";
    std::optional<long> endBound;

    auto test = [&](const PRDETAIL& line) -> bool {
        Alias<PRTRANS> check(s);
        check.TransID = line.TransID;
        if (get(check, PRTR::KEYTRANSID) != err::None) {
            clear(check);
            check.TransID = line.TransID;
        }
        if (rules.mode == Mode::FiscalPeriods && endBound && long(line.TransID) >= *endBound)
            return false;
        if (rules.skipConvertedHistory && clip(check.BatchID.view()) == "ZT4 v12.3" &&
            clip(left(line.CertID.view())) == "00")
            return false;
        if (d.SELECTEDJOBS == 1 && !inRange(line.JobID.view(), d.JobFrom.view(), d.JobTo.view(), 10))
            return false;
        if (d.SELECTEDJOBS == 2 && !listed(run.jobs, line.JobID.view()))
            return false;
        if (rules.codeByBase) {
            const std::string code = clip(byWc ? line.WCID.view() : line.CertID.view());
            if (code.empty())
                return false;
            if (byWc ? !codePasses(d.SELECTEDWCID, code, d.WCIDFrom.view(), d.WCIDTo.view(), run.wcIds)
                     : !codePasses(d.SELECTEDCERTID, code, d.CertIDFrom.view(), d.CertIDTo.view(), run.certIds))
                return false;
        } else {
            if (!codePasses(d.SELECTEDCERTID, line.CertID.view(), d.CertIDFrom.view(), d.CertIDTo.view(), run.certIds))
                return false;
            if (!codePasses(d.SELECTEDWCID, line.WCID.view(), d.WCIDFrom.view(), d.WCIDTo.view(), run.wcIds))
                return false;
        }
        if (noExecutives) {
            auto at = executive.find(line.EmployeeID);
            if (at == executive.end())
                at = executive.emplace(line.EmployeeID, employeeRecord(s, line.EmployeeID).Executive != 0).first;
            if (at->second)
                return false;
        }
        return true;
    };
    auto visit = [&](const PRDETAIL& line) {
        if (read)
            read();
        if (!test(line))
            return true;
        return take(line, clip(byWc ? line.WCID.view() : line.CertID.view()));
    };

    if (rules.mode == Mode::Dates) {
        auto lines = walk(s, PRDET::KEYDATEJOB).where(&PRDETAIL::Date_, Condition::Ge, d.DATEFROM);
        if (d.DATETO.dayNumber() != 0)
            lines.where(&PRDETAIL::Date_, Condition::Le, d.DATETO);
        for (auto& line : lines)
            if (!visit(line))
                return;
    } else if (rules.mode == Mode::FiscalPeriods) {
        const std::optional<long> start = firstCheckFrom(s, long(d.FPFROM));
        if (!start)
            return;
        endBound = firstCheckFrom(s, long(d.FPTO) + 1);
        for (auto& line : walk(s, PRDET::KEYTRANSID).where(&PRDETAIL::TransID, Condition::Ge, Long(*start)))
            if (!visit(line))
                return;
    } else {
        for (auto& line : walk(s, PRDET::KEYTRANSID))
            if (!visit(line))
                return;
    }
}

Gathered gatherHours(Session& s, PRLIMITS& d, const std::function<void()>& read)
{
    Gathered g;
    SelectionRules rules;
    rules.mode = selectionMode(d);
    walkSelectedLines(s, d, eeoRun(s), rules, [&](const PRDETAIL& line, const std::string& code) {
        g.codes.insert(code);
        Hours& h = g.entries[{code, line.EmployeeID}];
        const LineHours worked = hoursWorked(line);
        h.regular += worked.reg;
        const Decimal overtime = worked.ovt + worked.prem;
        h.overtime += overtime;
        g.employees[line.EmployeeID] += overtime;
        return true;
    }, read);
    return g;
}

PREMP employeeRecord(Session& s, std::uint16_t id)
{
    Alias<PREMP> e(s);
    e.EmployeeID = id;
    if (get(e, PRE::KEYEMPLOYEEID) != err::None) {
        clear(e);
        e.EmployeeID = id;
    }
    return static_cast<PREMP&>(e);
}

std::string companyName(Session& s)
{
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    return next(sys) == err::None ? cutTo(clip(sys.COMPANYNAME.view()), 40) : std::string();
}

std::string codeDescription(Session& s, const PRLIMITS& d, const std::string& code)
{
    if (clip(d.REPORTBASEDON.view()) == "C") {
        Alias<PRCERT> c(s);
        c.CertifiedID = code;
        return get(c, PRC::KEYCERTIFIEDID) == err::None ? cutTo(clip(c.Description.view()), 30) : std::string();
    }
    Alias<PRWC> w(s);
    w.WCID = code;
    return get(w, PRWC_::KEYWCID) == err::None ? cutTo(clip(w.Description.view()), 30) : std::string();
}

Classed classEmployee(const PREMP& e, int classField)
{
    Classed c;
    c.sex = eeoSex(e.Sex.view());
    c.ethnic = eeoEthnic(e.EthnicCode.view());
    c.minority = c.ethnic != Ethnic::None;
    c.veteran = e.VETERAN != 0;
    c.craft = craftClass(classText(e, classField));
    c.exception = clip(e.Sex.view()).empty() || clip(e.EthnicCode.view()).empty();
    return c;
}

std::string exportNumber(const Decimal& v) { return trim(format(v, "@n-20.2")); }

} // namespace tespr::eeo
