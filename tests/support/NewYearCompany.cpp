// The new-year company: a copy of the year company carried over the year's end by its clerk through the same
// windows and steps: a late December week paid on the first Friday of January by a check run posted to the
// new year's first fiscal period, and one of its checks voided a week later. Made once per build's test run
// (the new_year_company fixture of CTest), or by the first test process that finds none; every test takes a
// copy.
#include "tests/support/NewYearCompany.h"

#include <mutex>
#include <ostream>
#include <string>

#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRTRANS.h"
#include "tests/support/CompanyMaking.h"

namespace tespr::testing::newyear {

namespace {

namespace fs = std::filesystem;

constexpr const char* salaryAccount = "6000";
constexpr const char* wageAccount = "5100";

int fail(std::ostream& err, const std::string& what)
{
    err << "new-year company: " << what << "\n";
    return 1;
}

Date periodEnd() { return Date::fromYmd(quarter::year, periodEndMonth, periodEndDay); }
Date paid() { return Date::fromYmd(newYear, payMonth, payDay); }

int newYearPeriods(Session& s, std::ostream& out, std::ostream& err)
{
    return making::addFiscalPeriods(s, newYear, januaryPeriod, 3, out, err);
}

int lateWeek(Session& s, std::ostream& out, std::ostream& err)
{
    making::clockFrom(s, paid());
    making::PayBatch batch{"Late " + trim(format(periodEnd(), "@d1")), periodEnd(), {}, {}};
    batch.timesheets.push_back({keptEmployee, wageAccount, false});
    batch.timesheets.push_back({voidedInJanuary, salaryAccount, true});
    if (making::enterBatch(s, batch, out, err) != 0 || making::postBatch(s, batch.description, out, err) != 0)
        return 1;
    return making::checkRun(s, checkingAccount, false, out, err, januaryPeriod);
}

int januaryVoid(Session& s, std::ostream& out, std::ostream& err)
{
    const Date day = Date::fromYmd(newYear, payMonth, voidDay);
    making::clockFrom(s, day);
    std::string check;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        if (t.EmployeeID == voidedInJanuary && t.CheckDate == paid())
            check = clip(t.CheckNo.view());
    if (check.empty())
        return fail(err, "no check of 2 January to void");
    making::PayBatch batch{"Void " + trim(format(day, "@d1")), day, {}, {}};
    batch.voids.push_back({voidedInJanuary, check, "Issued in error"});
    return making::enterBatch(s, batch, out, err) != 0 || making::postBatch(s, batch.description, out, err) != 0;
}

// What the header promises, so that a change to the steps cannot leave the tests a thinner company.
int promised(Session& s, std::ostream&, std::ostream& err)
{
    int inNewYear = 0;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID)) {
        if (t.CheckDate.year() != newYear)
            continue;
        ++inNewYear;
        if (t.PeriodEndDate != periodEnd() || t.CheckDate != paid() || t.FPPaid != januaryPeriod)
            return fail(err, "a check of 2026 that is not the late week's, paid on 2 January in January's period");
        if (t.EmployeeID == keptEmployee && t.FUTAWages.value().sign() <= 0)
            return fail(err, "the January check starts no new FUTA base");
    }
    if (inNewYear != 3)
        return fail(err, "not the two January checks and the reversal of one");
    Alias<PRPRIOR> p(s);
    p.EmployeeID = voidedInJanuary;
    p.EarningsYear = newYear;
    if (get(p, PRP::KEYEMPLOYEEYEAR) != err::None || !p.YTDFedGross.value().isZero())
        return fail(err, "the voided employee's 2026 is not back to nothing");
    return 0;
}

int make(Session& s, std::ostream& out, std::ostream& err)
{
    return making::runSteps(s, {newYearPeriods, lateWeek, januaryVoid, promised}, out, err);
}

} // namespace

fs::path newYearCompanyFolder() { return making::keptFolder("TESPR_NEW_YEAR_COMPANY", TESPR_NEW_YEAR_COMPANY_DIR); }

int makeNewYearCompany(const fs::path& folder, std::ostream& out, std::ostream& err)
{
    const fs::path yearCopy = copyOfYearCompany();
    fs::copy(yearCopy, folder, fs::copy_options::recursive);
    fs::remove_all(yearCopy);
    return making::asClerk(folder, clerkUser, [&](Session& s) { return make(s, out, err); }, err);
}

fs::path copyOfNewYearCompany()
{
    static std::once_flag ready;
    return making::copyOfMade(ready, newYearCompanyFolder(), makeNewYearCompany, "the new-year company");
}

} // namespace tespr::testing::newyear
