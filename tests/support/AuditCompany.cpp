// The audit company: a copy of the job company carried on by its clerk through the real windows: a second
// liability code, state compensation and liability rates, the crew's liability codes in the employee form,
// and twelve more monthly weeks of job time and salary entered in the payroll processing window, posted from
// it and paid by check runs, so that posted pay spans fourteen months. Made once per build's test run (the
// audit_company fixture of CTest), or by the first test process that finds none; every test takes a copy.
#include "tests/support/AuditCompany.h"

#include <map>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "employees/master/Employees.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "setup/paytables/PayTables.h"
#include "setup/taxtables/TaxTables.h"
#include "suite/tesdata/EXPIRE.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIAB.h"
#include "suite/tesdata/PRSTLIAB.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRTRANS.h"
#include "tests/support/CompanyMaking.h"

namespace tespr::testing::audit {

namespace {

namespace fs = std::filesystem;

constexpr const char* salaryAccount = "6000";   // the demo's salaries account

int fail(std::ostream& err, const std::string& what)
{
    err << "audit company: " << what << "\n";
    return 1;
}

std::string demoLiability(Session& s)
{
    Alias<PRLIAB> l(s);
    set(l, PRL::KEYLBID);
    while (next(l) == err::None)
        if (clip(l.LBID.view()) != carpentryLiability)
            return clip(l.LBID.view());
    return {};
}

int codes(Session& s, std::ostream& out, std::ostream& err)
{
    ScriptedClerk clerk(s);
    clerk.script().on("BrowsePRLiab").press("&Add").edit(carpentryLiability, Key::Tab).edit("Carpentry", Key::Enter).press("Close");
    if (!clerk.run(BrowsePRLiab, NoRequest, RequestCompleted, "liability code 91580", err))
        return 1;
    out << "liability code " << carpentryLiability << ": added\n";
    return 0;
}

int rates(Session& s, std::ostream& out, std::ostream& err)
{
    struct Rate {
        bool liability;
        const char* state;
        std::string code;
        const char* employer;
    };
    const std::string demo = demoLiability(s);
    if (demo.empty() || demo == carpentryLiability)
        return fail(err, "no liability code of the demo's");
    const std::vector<Rate> wanted{{false, "NV", carpenterCompCode, "4.10"}, {false, "NV", laborerCompCode, "5.80"},
                                   {false, "CA", laborerCompCode, "7.40"},   {true, "CA", carpentryLiability, "2.15"},
                                   {true, "NV", carpentryLiability, "1.95"}, {true, "NV", demo, "1.60"}};
    for (const Rate& r : wanted) {
        const bool there = r.liability ? exists(s, PRSL::KEYSTATELBID, Str<2>(r.state), Str<8>(r.code))
                                       : exists(s, PRSW::KEYSTATEWCID, Str<2>(r.state), Str<8>(r.code));
        if (there)
            continue;
        ScriptedClerk clerk(s);
        const std::string what = std::string(r.liability ? "liability" : "compensation") + " rate " + r.state + " " + r.code;
        if (r.liability) {
            s.buffer<PRSTLIAB>().STATEID = r.state;
            clerk.script()
                .on("UpdatePRStLiab")
                .type("?PRSL:LBID", r.code)
                .type("?PRSL:StateLBCode", std::string(r.state) + "-" + r.code)
                .type("?PRSL:EMPLOYERRATE", r.employer)
                .press("OK");
            if (!clerk.run(UpdatePRStLiab, InsertRecord, RequestCompleted, what.c_str(), err))
                return 1;
        } else {
            s.buffer<PRSTWC>().STATEID = r.state;
            clerk.script()
                .on("UpdatePRStWC")
                .type("?PRSW:WCID", r.code)
                .type("?PRSW:StateWCCode", std::string(r.state) + "-" + r.code)
                .type("?PRSW:EMPLOYERRATE", r.employer)
                .press("OK");
            if (!clerk.run(UpdatePRStWC, InsertRecord, RequestCompleted, what.c_str(), err))
                return 1;
        }
        out << what << ": " << r.employer << "%\n";
    }
    return 0;
}

int liabilities(Session& s, std::ostream& out, std::ostream& err)
{
    const std::string demo = demoLiability(s);
    for (auto [id, code] : {std::pair<std::uint16_t, std::string>{carpenter, carpentryLiability},
                            {apprentice, carpentryLiability}, {laborer, demo}, {manager, demo}}) {
        auto& PRE = s.buffer<PREMP>();
        PRE.EmployeeID = id;
        if (get(s, PRE::KEYEMPLOYEEID) != err::None)
            return fail(err, "no employee " + std::to_string(id));
        ScriptedClerk clerk(s);
        clerk.script().on("UpdatePREmp").choose("?CURRENTTAB", "&Rates").type("?PRE:LIABILITY", code).press("?OK");
        if (!clerk.run(UpdatePREmp, ChangeRecord, RequestCompleted, ("the liability code of employee " + std::to_string(id)).c_str(), err))
            return 1;
        out << "employee " << id << ": liability code " << code << "\n";
    }
    return 0;
}

// The ledger's periods of the next year's first two months (the ledger's own file; payroll has no window).
int fiscalPeriods(Session& s, std::ostream& out, std::ostream& err)
{
    const char* labels[] = {"JAN26", "FEB26"};
    for (int m = 1; m <= 2; ++m) {
        Alias<GLFISCAL> f(s);
        f.FiscalPeriod = static_cast<UShort>(12 + m);
        if (get(f, GLF::KEYFISCALPERIODUP) == err::None)
            continue;
        clear(f);
        f.FiscalPeriod = static_cast<UShort>(12 + m);
        f.Label = labels[m - 1];
        f.Description = std::string(m == 1 ? "JAN" : "FEB") + " 2026";
        f.StartDate = Date::fromYmd(lastYear, m, 1);
        f.EndDate = Date::fromYmd(lastYear, m, m == 1 ? 31 : 28);
        f.Status = "O";
        f.Quarter = 1;
        if (add(f) != err::None)
            return fail(err, "fiscal period " + std::to_string(12 + m) + ": " + errorText(s));
    }
    out << "fiscal periods 13 and 14 (January and February 2026): added\n";
    return 0;
}

// The questions a timesheet of the employee asks first: an expired document (answered yes), a default pay
// package (declined).
void timesheetQuestions(Session& s, ScriptUi& ui, std::uint16_t employee)
{
    const Date today = s.clock().today();
    Alias<PREMP> e(s);
    e.EmployeeID = employee;
    get(e, PRE::KEYEMPLOYEEID);
    for (auto& d : walk<EXPIRE>(s, EXP::KEYEMPLOYEEID).where(&EXPIRE::EMPLOYEEID, Condition::Eq, employee))
        if (d.EXPIREDATE.dayNumber() != 0 && d.EXPIREDATE.dayNumber() < today.dayNumber())
            ui.expectMessage("Expired Document", e.FullName.str() + " has a " + d.Document.str() +
                                                     " which has expired.  Are you sure you want to enter this timesheet?");
    if (e.DEFAULTPAYPAK != 0)
        ui.on("SelectPayPak").press("DO NOT Apply a Pay Package");
}

int monthlyWeeks(Session& s, std::ostream& out, std::ostream& err)
{
    for (int i = 0; i < audit::monthlyWeeks; ++i) {
        const int month = (firstMonth - 1 + i) % 12 + 1;
        const int year = firstMonthYear + (firstMonth - 1 + i) / 12;
        const Date end = monthlyPeriodEnd(year, month);
        making::clockFrom(s, monthlyPayDay(year, month));
        std::vector<making::JobDay> carpenterDays{{1, californiaJob, "2000", "8"},
                                                  {2, californiaJob, "2000", "8"},
                                                  {3, californiaJob, "2000", "8", "2"},
                                                  {4, nevadaJob, "2000", "8", "1"}};
        std::vector<making::JobDay> laborerDays{{1, californiaJob, "3000", "8"},
                                                {2, californiaJob, "3000", "8"},
                                                {3, nevadaJob, "2000", "8"},
                                                {4, nevadaJob, "2000", "8"}};
        making::PayBatch week{"Audit week " + trim(format(end, "@d1")),
                              end,
                              {{carpenter, "", false, carpenterDays},
                               {laborer, "", false, laborerDays},
                               {manager, salaryAccount, true}},
                              {}};
        week.questions = [&s](ScriptUi& ui, std::uint16_t employee) { timesheetQuestions(s, ui, employee); };
        if (making::enterBatch(s, week, out, err) != 0 || making::postBatch(s, week.description, out, err) != 0)
            return 1;
        const int period = (year - firstMonthYear) * 12 + month;
        if (making::checkRun(s, checkingAccount, true, out, err, period) != 0)
            return 1;
    }
    return 0;
}

// What the header promises.
int promised(Session& s, std::ostream&, std::ostream& err)
{
    std::set<int> months;
    std::set<std::string> wcStates, lbCodes;
    bool overtime = false, salary = false;
    for (auto& d : walk<PRDETAIL>(s, PRDET::KEYTRANSID)) {
        if (!(d.RecordType <= 3 || d.RecordType == 6))
            continue;
        months.insert(d.Date_.year() * 12 + d.Date_.month());
        if (!clip(d.WCState.view()).empty())
            wcStates.insert(clip(d.WCState.view()));
        if (!clip(d.LiabID.view()).empty())
            lbCodes.insert(clip(d.LiabID.view()));
        overtime = overtime || d.OvtHours.value() > Decimal();
        salary = salary || d.RecordType == 6;
    }
    if (months.size() < 14)
        return fail(err, "posted pay over " + std::to_string(months.size()) + " months, not fourteen");
    if (wcStates.size() < 2)
        return fail(err, "the lines' compensation states are not two");
    if (lbCodes.size() < 2)
        return fail(err, "the lines do not carry both liability codes");
    if (!overtime || !salary)
        return fail(err, "no overtime or no salary lines");
    int voided = 0;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        voided += t.Voided != 0;
    if (voided != 2)
        return fail(err, "not the one voided check and its reversal");
    return 0;
}

int make(Session& s, std::ostream& out, std::ostream& err)
{
    making::clockFrom(s, monthlyPayDay(firstMonthYear, firstMonth));
    return making::runSteps(s, {codes, rates, liabilities, fiscalPeriods, monthlyWeeks, promised}, out, err);
}

} // namespace

Date monthlyPeriodEnd(int year, int month)
{
    const Date first = Date::fromYmd(year, month, 1);
    return first + (6 - first.weekday() + 7) % 7 + 7;
}

Date monthlyPayDay(int year, int month) { return monthlyPeriodEnd(year, month) + 4; }

fs::path auditCompanyFolder() { return making::keptFolder("TESPR_AUDIT_COMPANY", TESPR_AUDIT_COMPANY_DIR); }

int makeAuditCompany(const fs::path& folder, std::ostream& out, std::ostream& err)
{
    const fs::path job = jobs::copyOfJobCompany();
    fs::copy(job, folder, fs::copy_options::recursive);
    fs::remove_all(job);
    return making::asClerk(folder, clerkUser, [&](Session& s) { return make(s, out, err); }, err);
}

fs::path copyOfAuditCompany()
{
    static std::once_flag ready;
    return making::copyOfMade(ready, auditCompanyFolder(), makeAuditCompany, "the audit company");
}

} // namespace tespr::testing::audit
