// The year company: a copy of the quarter company carried on by its clerk through the same windows and
// steps for the rest of 2025's pay days: each Friday's batch entered and posted in the payroll processing
// window and paid by a check run, the first run of each month made current in the month's fiscal period.
// Starting from the quarter company rather than afresh keeps its set-up, its void and its crossed bases,
// and costs only the pay days the quarter company has not made. Made once per build's test run (the
// year_company fixture of CTest), or by the first test process that finds none; every test takes a copy.
#include "tests/support/YearCompany.h"

#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRTRANS.h"
#include "tests/support/CompanyMaking.h"

namespace tespr::testing::year {

namespace {

namespace fs = std::filesystem;

// The ledger accounts the quarter company's timesheet lines book to.
constexpr const char* salaryAccount = "6000";
constexpr const char* wageAccount = "5100";

Date firstPay() { return Date::fromYmd(quarter::year, firstPayMonth, firstPayDay); }

// The employees as the quarter company hired them: salaried or hourly, weekly or bi-weekly.
struct Payee {
    UShort id;
    bool salaried;
    bool weekly;
};

int payees(Session& s, std::vector<Payee>& out, std::ostream& err)
{
    for (auto& e : walk<PREMP>(s, PRE::KEYEMPLOYEEID))
        out.push_back({e.EmployeeID, e.YearlySalary.value().sign() > 0, e.PayPeriods.value() == Decimal(52)});
    if (out.size() != 4) {
        err << "year company: the quarter company holds " << out.size() << " employees, not 4\n";
        return 1;
    }
    return 0;
}

// Each pay day after the quarter: its batch entered and posted, then its checks paid, on the day.
int restOfYear(Session& s, std::ostream& out, std::ostream& err)
{
    std::vector<Payee> staff;
    if (payees(s, staff, err) != 0)
        return 1;
    int period = (firstPay() + 7 * (quarter::payDays - 1)).month();
    for (int week = quarter::payDays; week < payDaysOfYear; ++week) {
        const Date day = firstPay() + 7 * week;
        making::clockFrom(s, day);
        making::PayBatch batch{"Pay " + trim(format(day, "@d1")), day, {}, {}};
        for (auto& p : staff)
            if (p.weekly || week % 2 == 0)
                batch.timesheets.push_back({p.id, p.salaried ? salaryAccount : wageAccount, p.salaried});
        if (making::enterBatch(s, batch, out, err) != 0 || making::postBatch(s, batch.description, out, err) != 0)
            return 1;
        const int newPeriod = day.month() != period ? day.month() : 0;
        period = day.month();
        if (making::checkRun(s, checkingAccount, false, out, err, newPeriod) != 0)
            return 1;
    }
    return 0;
}

// What the header promises, so that a change to the steps cannot leave the tests a thinner year.
int promised(Session& s, std::ostream&, std::ostream& err)
{
    const auto fail = [&](const std::string& what) {
        err << "year company: " << what << "\n";
        return 1;
    };
    if (making::paidPerEmployee(s) != std::map<std::uint16_t, int>{{hourlyCalifornia, paidWeekly},
                                                                    {salariedCalifornia, paidWeekly},
                                                                    {salariedOregon, paidBiweekly},
                                                                    {hourlyOregon, paidOfVoidedEmployee}})
        return fail("not the paid checks it should hold");
    if (making::voidPair(s, voidedEmployee, voidedCheckNumber).empty())
        return fail("not the quarter company's one void and its reversal");
    const Date last = Date::fromYmd(quarter::year, lastPayMonth, lastPayDay);
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        if (t.CheckDate > last || t.CheckDate.year() != quarter::year)
            return fail("a check dated outside 2025's pay days");
    Alias<PRPRIOR> p(s);
    p.EmployeeID = socialSecurityCrosser;
    p.EarningsYear = quarter::year;
    if (get(p, PRP::KEYEMPLOYEEYEAR) != err::None || p.Q4FedGross.value().sign() <= 0 ||
        p.Q4SSWAGE.value().sign() != 0)
        return fail("the Social Security crosser has no fourth quarter, or Social Security wages in it");
    return 0;
}

int make(Session& s, std::ostream& out, std::ostream& err)
{
    return making::runSteps(s, {restOfYear, promised}, out, err);
}

} // namespace

fs::path yearCompanyFolder() { return making::keptFolder("TESPR_YEAR_COMPANY", TESPR_YEAR_COMPANY_DIR); }

int makeYearCompany(const fs::path& folder, std::ostream& out, std::ostream& err)
{
    const fs::path quarterCopy = copyOfQuarterCompany();
    fs::copy(quarterCopy, folder, fs::copy_options::recursive);
    fs::remove_all(quarterCopy);
    return making::asClerk(folder, clerkUser, [&](Session& s) { return make(s, out, err); }, err);
}

fs::path copyOfYearCompany()
{
    static std::once_flag ready;
    return making::copyOfMade(ready, yearCompanyFolder(), makeYearCompany, "the year company");
}

} // namespace tespr::testing::year
